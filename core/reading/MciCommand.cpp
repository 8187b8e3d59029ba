/*
 * Turns the sequencer's command strings into MciCommand values. The command is trimmed and split
 * into word spans at runs of blanks. The first word picks the form, and the exact word count and
 * case-blind keyword matches decide whether it is valid; anything else comes back as the default,
 * Invalid command. aliasKey folds case the same way for keeping devices, and writeMciReply fills a
 * caller's reply buffer.
 */
#include "core/reading/MciCommand.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kest {

namespace {

// White space as the desktop's text classes know it, Unicode's blanks included.
bool isBlank(char16_t c) {
    return (c >= u'\t' && c <= u'\r') || c == u' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Only ASCII A to Z are folded; every other character, full-width letters included, compares as it
// stands.
char16_t lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Words match when their lengths agree and each pair of characters agrees after lower: "OPEN"
// matches "open", but "opens" does not.
bool is(std::u16string_view word, std::u16string_view keyword) {
    return word.size() == keyword.size() &&
           std::equal(word.begin(), word.end(), keyword.begin(),
                      [](char16_t a, char16_t b) { return lower(a) == lower(b); });
}

struct Word {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Each word is kept as [begin, end) offsets into text rather than as a copy, so parseOpen can take
// the path as the raw span between two words with its blanks kept; "  stop  bg " gives {2, 6} and
// {8, 10}.
std::vector<Word> wordsOf(std::u16string_view text) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t begin = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        // Trailing blanks leave i at the end with begin equal to i, so no empty word is recorded.
        if (i > begin)
            words.push_back({begin, i});
    }
    return words;
}

std::u16string_view trimmed(std::u16string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The path runs from after "open" to the last " type sequencer alias NAME" at the command's end,
// so that a path may contain those words.
MciCommand parseOpen(std::u16string_view text, const std::vector<Word>& words) {
    // The shortest valid form has six words: "open", one path word, then type, sequencer, alias
    // and NAME.
    const std::size_t n = words.size();
    if (n < 6)
        return {};
    auto word = [&](std::size_t i) {
        return text.substr(words[i].begin, words[i].end - words[i].begin);
    };
    if (!is(word(n - 4), u"type") || !is(word(n - 3), u"sequencer") || !is(word(n - 2), u"alias"))
        return {};
    // The path is the raw text from the end of "open" to the start of the fourth-last word, so
    // "open C:\a type b.mid type sequencer alias x" keeps "C:\a type b.mid"; only its outer blanks
    // are dropped.
    std::u16string_view path =
        trimmed(text.substr(words[0].end, words[n - 4].begin - words[0].end));
    // One pair of enclosing double quotes is removed; a quote on one side only stays in the path.
    if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"')
        path = path.substr(1, path.size() - 2);
    // A path of just two quotes is empty at this point, and the command is Invalid.
    if (path.empty())
        return {};
    return {MciCommand::Verb::Open, Text(word(n - 1)), Text(path)};
}

// "setaudio NAME volume to N": N is one to four decimal digits and at most full volume.
MciCommand parseVolume(const Text& alias, std::u16string_view number) {
    // Four digits at most keep the sum well inside int before the range test: "0007" reads as 7,
    // "1001" passes the digit test but fails the range test, and "+5" fails at once.
    if (number.empty() || number.size() > 4 ||
        !std::all_of(number.begin(), number.end(),
                     [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        return {};
    int volume = 0;
    for (char16_t c : number)
        volume = volume * 10 + (c - u'0');
    if (volume > kMciFullVolume)
        return {};
    return {MciCommand::Verb::SetVolume, alias, {}, volume};
}

} // namespace

MciCommand parseMciCommand(std::u16string_view command) {
    const std::u16string_view text = trimmed(command);
    const std::vector<Word> words = wordsOf(text);
    // Every form names a verb and an alias, so fewer than two words cannot be valid.
    if (words.size() < 2)
        return {};
    auto word = [&](std::size_t i) {
        return text.substr(words[i].begin, words[i].end - words[i].begin);
    };
    const std::u16string_view verb = word(0);
    // Every form but open uses this second word as its alias; parseOpen takes the name from the
    // last word instead.
    const Text alias(word(1));
    if (is(verb, u"open"))
        return parseOpen(text, words);
    if (is(verb, u"play")) {
        // "from" is matched without regard to case, but the number must be exactly "0", so "00" or
        // "from 5" is Invalid.
        if (words.size() == 4 && is(word(2), u"from") && word(3) == u"0")
            return {MciCommand::Verb::Play, alias, {}};
        return {};
    }
    // The word count is tested as well, so "stop a b" is Invalid rather than a Stop.
    if (words.size() == 2 && is(verb, u"stop"))
        return {MciCommand::Verb::Stop, alias, {}};
    if (words.size() == 2 && is(verb, u"close"))
        return {MciCommand::Verb::Close, alias, {}};
    if (words.size() == 3 && is(verb, u"status")) {
        if (is(word(2), u"mode"))
            return {MciCommand::Verb::Status, alias, {}};
        if (is(word(2), u"volume"))
            return {MciCommand::Verb::StatusVolume, alias, {}};
        return {};
    }
    if (words.size() == 5 && is(verb, u"setaudio") && is(word(2), u"volume") && is(word(3), u"to"))
        return parseVolume(alias, word(4));
    return {};
}

// Uses the same ASCII-only folding as keyword matching, so "MidiFile" and "midifile" share one
// key.
Text aliasKey(std::u16string_view alias) {
    Text key(alias);
    std::transform(key.begin(), key.end(), key.begin(), lower);
    return key;
}

// Bytes are copied as they are, with no character conversion; a null buffer or a length of zero or
// less leaves everything untouched.
void writeMciReply(char* reply, int replyLength, std::string_view text) {
    if (reply == nullptr || replyLength <= 0)
        return;
    // replyLength is at least 1 here, so the cast cannot wrap; "stopped" into a 4-byte buffer
    // gives "sto" and a NUL.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(replyLength - 1));
    std::memcpy(reply, text.data(), n);
    reply[n] = '\0';
}

} // namespace kest
