/*
 * Parses the few MCI command strings the player sends into an MciCommand, and copies reply text
 * into a caller's buffer. Verbs and keywords match in any case. Anything that does not fit one
 * exact form yields a default MciCommand, which marks the command as not understood.
 */
#include "platform/MciCommand.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstring>

namespace kest {

namespace {

bool is(const QString& word, QLatin1StringView keyword) {
    return word.compare(keyword, Qt::CaseInsensitive) == 0;
}

// Matched against the whole trimmed text so spaces inside the path survive: for open "a b.mid"
// type sequencer alias midifile, the path is a b.mid and the alias is midifile.
MciCommand parseOpen(const QString& command) {
    // Greedy path: the last " type sequencer alias " ends it, so a path may contain those words.
    static const QRegularExpression form(
        QStringLiteral(R"(^open\s+(.+)\s+type\s+sequencer\s+alias\s+(\S+)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(command);
    if (!match.hasMatch())
        return {};
    QString path = match.captured(1).trimmed();
    // Quotes are removed only as a pair around the whole path.
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    if (path.isEmpty())
        return {};
    return {MciCommand::Verb::Open, match.captured(2), path};
}

// Accepts one to four digits, then no more than kMciFullVolume, so signs, blanks and overlong
// numbers are refused before toInt.
MciCommand parseVolume(const QString& alias, const QString& number) {
    static const QRegularExpression digits(QStringLiteral(R"(^[0-9]{1,4}$)"));
    if (!digits.match(number).hasMatch())
        return {};
    const int volume = number.toInt();
    if (volume > kMciFullVolume)
        return {};
    return {MciCommand::Verb::SetVolume, alias, {}, volume};
}

} // namespace

// The text is trimmed and split on runs of whitespace; a verb and an alias are both needed.
MciCommand parseMciCommand(const QString& command) {
    const QString text = command.trimmed();
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    if (words.size() < 2)
        return {};
    const QString& verb = words[0];
    const QString& alias = words[1];
    if (is(verb, QLatin1StringView("open")))
        return parseOpen(text);
    if (is(verb, QLatin1StringView("play"))) {
        // Only play from the start is accepted; from matches in any case, but the position must be
        // exactly 0.
        if (words.size() == 4 && is(words[2], QLatin1StringView("from")) && words[3] == u"0")
            return {MciCommand::Verb::Play, alias, {}};
        return {};
    }
    if (words.size() == 2 && is(verb, QLatin1StringView("stop")))
        return {MciCommand::Verb::Stop, alias, {}};
    if (words.size() == 2 && is(verb, QLatin1StringView("close")))
        return {MciCommand::Verb::Close, alias, {}};
    if (words.size() == 3 && is(verb, QLatin1StringView("status"))) {
        if (is(words[2], QLatin1StringView("mode")))
            return {MciCommand::Verb::Status, alias, {}};
        if (is(words[2], QLatin1StringView("volume")))
            return {MciCommand::Verb::StatusVolume, alias, {}};
        return {};
    }
    if (words.size() == 5 && is(verb, QLatin1StringView("setaudio")) &&
        is(words[2], QLatin1StringView("volume")) && is(words[3], QLatin1StringView("to")))
        return parseVolume(alias, words[4]);
    return {};
}

void writeMciReply(char* reply, int replyLength, const QByteArray& text) {
    if (reply == nullptr || replyLength <= 0)
        return;
    // Leaves room for the NUL: with replyLength 5 and text "playing", the buffer gets "play" and a
    // terminator.
    const auto n = std::min<qsizetype>(text.size(), replyLength - 1);
    std::memcpy(reply, text.constData(), size_t(n));
    reply[n] = '\0';
}

} // namespace kest
