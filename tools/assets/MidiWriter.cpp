/*
 * Builds standard MIDI file bytes. MidiTrack collects events at absolute ticks, each with an order
 * key and an insertion sequence. chunk() sorts them into time order and writes delta times.
 * standardMidiFile() finds the latest tick among all tracks, writes a type 1 header, and passes
 * that tick to every chunk so all tracks end together.
 */
#include "tools/assets/MidiWriter.h"

#include <QtEndian>
#include <algorithm>
#include <tuple>

namespace kest::assets {

namespace {

QByteArray bigEndian32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray bigEndian16(quint16 v) {
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}

char byte(int v) {
    return char(v & 0xFF);
}

} // namespace

// Seven bits per byte, most significant group first, with the high bit set on every byte but the
// last. 200 gives 0x81 0x48, and 0 gives a single 0x00.
QByteArray variableLength(quint32 value) {
    QByteArray out(1, byte(value & 0x7F));
    while ((value >>= 7) != 0)
        out.prepend(byte(0x80 | (value & 0x7F)));
    return out;
}

void MidiTrack::add(int tick, int order, QByteArray bytes) {
    // Ticks below 0 are clamped to 0. The sequence number keeps events with the same tick and
    // order in the order they were added.
    events_.push_back({std::max(tick, 0), order, int(events_.size()), std::move(bytes)});
}

void MidiTrack::tempo(int tick, int microsecondsPerQuarter) {
    // The tempo is written as three big-endian bytes; 500000 becomes 07 A1 20.
    QByteArray b("\xFF\x51\x03", 3);
    b.append(byte(microsecondsPerQuarter >> 16))
        .append(byte(microsecondsPerQuarter >> 8))
        .append(byte(microsecondsPerQuarter));
    add(tick, 1, b);
}

void MidiTrack::trackName(int tick, const QByteArray& name) {
    add(tick, 1, QByteArray("\xFF\x03", 2) + variableLength(quint32(name.size())) + name);
}

void MidiTrack::programChange(int tick, int channel, int program) {
    add(tick, 1, QByteArray(1, byte(0xC0 | channel)) + byte(program));
}

void MidiTrack::controller(int tick, int channel, int number, int value) {
    add(tick, 1, QByteArray(1, byte(0xB0 | channel)) + byte(number) + byte(value));
}

void MidiTrack::note(int tick, int length, int channel, int key, int velocity) {
    // The note-on gets order 2 and the note-off order 0, so setup events (order 1) come before
    // notes at a tick. A key that ends and starts at the same tick is released first.
    add(tick, 2, QByteArray(1, byte(0x90 | channel)) + byte(key) + byte(velocity));
    add(tick + length, 0, QByteArray(1, byte(0x80 | channel)) + byte(key) + byte(0x40));
}

QByteArray MidiTrack::chunk(int endTick) const {
    std::vector<Event> sorted = events_;
    std::sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order, a.sequence) < std::tie(b.tick, b.order, b.sequence);
    });
    QByteArray body;
    int now = 0;
    for (const Event& e : sorted) {
        body += variableLength(quint32(e.tick - now)) + e.bytes;
        now = e.tick;
    }
    // The end-of-track delta is never negative. It reaches endTick only when that is later than
    // the last event.
    body += variableLength(quint32(std::max(endTick - now, 0))) + QByteArray("\xFF\x2F\x00", 3);
    return QByteArray("MTrk") + bigEndian32(quint32(body.size())) + body;
}

int MidiTrack::lastTick() const {
    int tick = 0;
    for (const Event& e : events_)
        tick = std::max(tick, e.tick);
    return tick;
}

QByteArray standardMidiFile(const std::vector<MidiTrack>& tracks, int division) {
    int end = 0;
    for (const MidiTrack& t : tracks)
        end = std::max(end, t.lastTick());
    QByteArray out = QByteArray("MThd") + bigEndian32(6) + bigEndian16(1) +
                     bigEndian16(quint16(tracks.size())) + bigEndian16(quint16(division));
    for (const MidiTrack& t : tracks)
        out += t.chunk(end);
    return out;
}

} // namespace kest::assets
