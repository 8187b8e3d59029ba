/*
 * Turns command strings into MIDI playback. An open reads a standard MIDI file into a MidiPiece
 * stored under its alias key, and later commands find the piece by that key. All pieces share one
 * MidiEngine, created by the first open whose file passes the checks and kept until the sequencer
 * goes, so volume is engine-wide.
 */
#include "platform/Sequencer.h"

#include "core/reading/MciCommand.h"
#include "core/text/Cp932.h"
#include "platform/MidiEngine.h"
#include "platform/MidiPiece.h"
#include "platform/QtText.h"

#include <QFile>
#include <map>

namespace kest {

namespace {

class SequencerMci final : public Mci {
public:
    explicit SequencerMci(const SequencerOptions& options) : options_(options) {}

    ~SequencerMci() override {
        pieces_.clear(); // before the engine they play on
    }

    int mciSend(const Bytes& command, char* reply, int replyLength) override {
        // Bytes are decoded as CP932 before parsing; a command that does not parse returns
        // kMciUnknownCommand and touches no piece.
        const MciCommand c = parseMciCommand(cp932::decode(command));
        if (c.verb == MciCommand::Verb::Invalid)
            return kMciUnknownCommand;
        const Text key = aliasKey(c.alias);
        // Open is handled before the lookup because its alias must not exist yet; every other verb
        // needs an open piece and otherwise returns kMciUnknownAlias.
        if (c.verb == MciCommand::Verb::Open)
            return open(key, toQString(c.path));

        const auto found = pieces_.find(key);
        if (found == pieces_.end())
            return kMciUnknownAlias;
        MidiPiece& piece = *found->second;
        switch (c.verb) {
        case MciCommand::Verb::Play:
            // A failed start reports kMciNoDevice, but the piece stays open, without a player.
            return piece.playFromStart() ? kMciOk : kMciNoDevice;
        case MciCommand::Verb::Stop:
            piece.stop();
            return kMciOk;
        case MciCommand::Verb::Close:
            // Erasing destroys the MidiPiece, whose destructor deletes its player under the engine
            // lock.
            pieces_.erase(found);
            return kMciOk;
        case MciCommand::Verb::Status:
            // Replies "playing" only until the piece's last tick, as pieceStillPlaying decides.
            writeMciReply(reply, replyLength,
                          piece.playing() ? std::string_view("playing")
                                          : std::string_view("stopped"));
            return kMciOk;
        // The gain is the synthesiser's: a piece opened later plays at the same volume.
        case MciCommand::Verb::SetVolume:
            engine_->setVolume(c.volume);
            return kMciOk;
        case MciCommand::Verb::StatusVolume:
            writeMciReply(reply, replyLength, std::to_string(engine_->volume()));
            return kMciOk;
        default:
            return kMciUnknownCommand;
        }
    }

private:
    int open(const Text& key, const QString& path) {
        // A duplicate alias is refused before the file is read, so the open piece is left as it
        // was.
        if (pieces_.count(key) != 0)
            return kMciAliasInUse;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(kLargestMidiFile))
            return kMciCannotOpen;
        QByteArray smf = file.readAll();
        if (!isStandardMidiFile(smf))
            return kMciCannotOpen;
        // The synthesiser and its output are set up on the first open, not before: a player
        // that never plays music never touches the audio device.
        if (!engine_)
            engine_ = std::make_unique<MidiEngine>(options_.soundfont, options_.audio);
        // An engine that is not valid is still kept, so each later open returns kMciNoDevice
        // without another attempt.
        if (!engine_->valid())
            return kMciNoDevice;
        pieces_.emplace(key, std::make_unique<MidiPiece>(*engine_, std::move(smf)));
        return kMciOk;
    }

    SequencerOptions options_;
    std::unique_ptr<MidiEngine> engine_;
    std::map<Text, std::unique_ptr<MidiPiece>> pieces_;
};

} // namespace

std::unique_ptr<Mci> createSequencer(const SequencerOptions& options) {
    return std::make_unique<SequencerMci>(options);
}

} // namespace kest
