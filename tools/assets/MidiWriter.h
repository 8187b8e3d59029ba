#pragma once

#include <QByteArray>
#include <vector>

namespace kest::assets {

// One track of a standard MIDI file, built from events at absolute ticks.
class MidiTrack {
public:
    void tempo(int tick, int microsecondsPerQuarter);
    void trackName(int tick, const QByteArray& name);
    void programChange(int tick, int channel, int program);
    void controller(int tick, int channel, int number, int value);
    void note(int tick, int length, int channel, int key, int velocity);

    // The MTrk chunk: events in time order (at one tick, note-offs before everything else, so a
    // repeated key is released before it sounds again), closed by an end-of-track event at the
    // last event's tick or at endTick, whichever is later.
    QByteArray chunk(int endTick = 0) const;
    int lastTick() const;

private:
    struct Event {
        int tick;
        int order; // lower first within a tick
        int sequence;
        QByteArray bytes;
    };
    void add(int tick, int order, QByteArray bytes);
    std::vector<Event> events_;
};

// A type 1 standard MIDI file of the tracks, with division ticks per quarter note. Every track
// ends at the same tick, the latest among them.
QByteArray standardMidiFile(const std::vector<MidiTrack>& tracks, int division);

// The variable-length quantity of the file format.
QByteArray variableLength(quint32 value);

} // namespace kest::assets
