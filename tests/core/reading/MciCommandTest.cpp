// The sequencer's command strings as every front end's sequencer takes them apart.
#include "core/reading/MciCommand.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using kest::MciCommand;
using kest::parseMciCommand;
using Verb = MciCommand::Verb;

// Keywords match in any case and any Unicode blank, while the alias keeps its case. The path runs
// up to the last " type sequencer alias " and loses surrounding quotes. play needs "from 0", and
// status takes only "mode" or "volume". A volume is 0..1000 written in at most four ASCII digits,
// so "0070" gives 70 while "00500" and "1001" are invalid.
TEST(MciCommandParser, TakesApartTheCommandsThePlayerSends) {
    struct Case {
        std::u16string_view command;
        Verb verb;
        std::u16string_view alias;
        std::u16string_view path;
        // Defaults to 0, so every case other than setaudio expects a volume of 0.
        int volume = 0;
    };
    const Case cases[] = {
        {u"open C:\\GAMES\\MY STORY\\bgm\\bgm3.mid type sequencer alias midifile", Verb::Open,
         u"midifile", u"C:\\GAMES\\MY STORY\\bgm\\bgm3.mid"},
        // The path runs to the last " type sequencer alias ".
        {u"open /s/a type sequencer alias b/bgm1.mid type sequencer alias midifile", Verb::Open,
         u"midifile", u"/s/a type sequencer alias b/bgm1.mid"},
        {u"  OPEN   /x.mid  TYPE Sequencer ALIAS MidiFile  ", Verb::Open, u"MidiFile", u"/x.mid"},
        {u"open \"/a b.mid\" type sequencer alias m", Verb::Open, u"m", u"/a b.mid"},
        {u"play midifile from 0", Verb::Play, u"midifile", u""},
        {u"stop midifile ", Verb::Stop, u"midifile", u""},
        {u"stop\tmidifile", Verb::Stop, u"midifile", u""},
        {u"close midifile", Verb::Close, u"midifile", u""},
        {u"status midifile mode", Verb::Status, u"midifile", u""},
        {u"Status MIDIFILE Mode", Verb::Status, u"MIDIFILE", u""},
        // Blanks are Unicode's: the ideographic space separates words as well.
        {u"play\u3000midifile from 0\u3000", Verb::Play, u"midifile", u""},
        {u"", Verb::Invalid, u"", u""},
        {u"open", Verb::Invalid, u"", u""},
        {u"open type sequencer alias x", Verb::Invalid, u"", u""},
        {u"open /x.mid type sequencer", Verb::Invalid, u"", u""},
        {u"open /x.mid type sequencer alias two names", Verb::Invalid, u"", u""},
        {u"open /x.mid type waveaudio alias x", Verb::Invalid, u"", u""},
        {u"play midifile", Verb::Invalid, u"", u""},
        {u"play midifile from 500", Verb::Invalid, u"", u""},
        {u"stop", Verb::Invalid, u"", u""},
        {u"close midifile now", Verb::Invalid, u"", u""},
        {u"status midifile position", Verb::Invalid, u"", u""},
        {u"pause midifile", Verb::Invalid, u"", u""},
        {u"setaudio midifile volume to 500", Verb::SetVolume, u"midifile", u"", 500},
        {u" SetAudio  MidiFile Volume TO 0 ", Verb::SetVolume, u"MidiFile", u"", 0},
        {u"setaudio midifile volume to 1000", Verb::SetVolume, u"midifile", u"", 1000},
        {u"setaudio midifile volume to 0070", Verb::SetVolume, u"midifile", u"", 70},
        {u"status midifile volume", Verb::StatusVolume, u"midifile", u""},
        {u"setaudio midifile volume to 1001", Verb::Invalid, u"", u""},
        {u"setaudio midifile volume to 00500", Verb::Invalid, u"", u""},
        {u"setaudio midifile volume to -5", Verb::Invalid, u"", u""},
        {u"setaudio midifile volume to +5", Verb::Invalid, u"", u""},
        {u"setaudio midifile volume to 50%", Verb::Invalid, u"", u""},
        {u"setaudio midifile volume to ５", Verb::Invalid, u"", u""}, // a full-width digit
        {u"setaudio midifile volume to", Verb::Invalid, u"", u""},
        {u"setaudio midifile volume 500", Verb::Invalid, u"", u""},
        {u"setaudio midifile bass to 500", Verb::Invalid, u"", u""},
        {u"setaudio midifile volume to 500 now", Verb::Invalid, u"", u""},
    };
    for (const Case& c : cases) {
        // Each UTF-16 unit is narrowed to a char, so only ASCII commands appear in the trace as
        // written.
        SCOPED_TRACE(std::string(c.command.begin(), c.command.end()).c_str());
        const MciCommand parsed = parseMciCommand(c.command);
        EXPECT_EQ(parsed.verb, c.verb);
        // For an invalid command only the verb is checked; its alias, path and volume are not.
        if (c.verb == Verb::Invalid)
            continue;
        EXPECT_EQ(parsed.alias, c.alias);
        EXPECT_EQ(parsed.path, c.path);
        EXPECT_EQ(parsed.volume, c.volume);
    }
}

// With a buffer of length n, at most n-1 characters and a terminator are written, and the bytes
// past them keep their 'X'. Length 4 gives "sto\0", while 8 and 15 both fit "stopped\0". Length 0
// writes nothing.
TEST(MciCommandParser, WritesRepliesWithinTheBufferAndLeavesTheRest) {
    struct Case {
        int length;
        const char* expected; // 16 bytes
    };
    const Case cases[] = {
        {15, "stopped\0XXXXXXXX"}, {8, "stopped\0XXXXXXXX"}, {4, "sto\0XXXXXXXXXXXX"},
        {1, "\0XXXXXXXXXXXXXXX"},  {0, "XXXXXXXXXXXXXXXX"},
    };
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, 'X', sizeof buffer);
        kest::writeMciReply(buffer, c.length, "stopped");
        EXPECT_EQ(std::string(buffer, 16), std::string(c.expected, 16)) << c.length;
    }
    // Given no buffer, the call must return without writing anything, even though the length is
    // nonzero.
    kest::writeMciReply(nullptr, 15, "stopped"); // no buffer: nothing happens
}

// aliasKey ignores case, so "MidiFile" and "midifile" name one device, while a different name such
// as "midifile1" stays a separate device.
TEST(MciCommandParser, KeepsDevicesUnderTheirAliasWhateverTheCase) {
    EXPECT_EQ(kest::aliasKey(u"MidiFile"), kest::aliasKey(u"midifile"));
    EXPECT_NE(kest::aliasKey(u"midifile1"), kest::aliasKey(u"midifile"));
}

} // namespace
