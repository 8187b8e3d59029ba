/*
 * Tests how storyjson turns a Story into JSON and back. `parsed` turns a story into the JSON
 * object that toJson writes. The fault tests then change one value in that object through
 * `editPage` and `editChoice` and feed it back to fromJson. These tests check four things: a round
 * trip keeps every field, the document uses readable names with pages in order, each bad value is
 * named by its path in the document, and a failed read leaves the target story as it was.
 */
#include "tools/kestconv/StoryJson.h"

#include "core/text/TextUtil.h"
#include "platform/QtText.h"
#include "tests/core/story/StorySamples.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

namespace kest {
namespace {

using test::distinctStory;

// Parses toJson's output and keeps only its top-level object.
QJsonObject parsed(const Story& story) {
    return QJsonDocument::fromJson(storyjson::toJson(story)).object();
}

// Uses edge values: an empty title, a line with outer blanks and a line feed, an empty line,
// non-ASCII symbols in the last page's comment, and 16-bit extremes in the row `branches[kPages]`.
TEST(StoryJson, EveryFieldComesBack) {
    Story story = distinctStory();
    story.title.clear();
    story.lines[4][2] = u"  blanks and\nline feed  ";
    story.lines[4][3].clear();
    story.comments[300] = u"～①ⅰ＼";
    story.branches[kPages] = {-1, 0, 32767};
    // Starts from the editor's defaults, so equality shows that fromJson wrote every field rather
    // than leaving a default that happened to match.
    Story back = Story::editorDefaults();
    const FileResult result =
        storyjson::fromJson(storyjson::toJson(story), QStringLiteral("s.json"), back);
    ASSERT_TRUE(result) << toUtf8(result.error);
    EXPECT_EQ(back, story);
}

// The pages list has 301 entries, and entry p carries `"page": p`. The branch row 301 is not in
// `pages` but in its own array, `branchRow301`.
TEST(StoryJson, FieldsHaveReadableNamesAndPagesComeInOrder) {
    const Story story = distinctStory();
    const QJsonObject root = parsed(story);
    EXPECT_EQ(root[QStringLiteral("title")].toString(), toQString(story.title));
    const QJsonArray pages = root[QStringLiteral("pages")].toArray();
    ASSERT_EQ(pages.size(), 301);
    const QJsonObject page = pages[17].toObject();
    EXPECT_EQ(page[QStringLiteral("page")].toInt(), 17);
    EXPECT_EQ(page[QStringLiteral("lines")].toArray()[8].toString(), toQString(story.lines[17][8]));
    EXPECT_EQ(page[QStringLiteral("comment")].toString(), toQString(story.comments[17]));
    EXPECT_EQ(page[QStringLiteral("bgm")].toInt(), story.bgm[17]);
    EXPECT_EQ(page[QStringLiteral("background")].toInt(), story.background[17]);
    EXPECT_EQ(page[QStringLiteral("characters")].toArray()[2].toInt(), story.characters[17][2]);
    // Each choice object holds its branch target and the bytes of its rule under the rule's field
    // names.
    const QJsonObject choice = page[QStringLiteral("choices")].toArray()[1].toObject();
    EXPECT_EQ(choice[QStringLiteral("branch")].toInt(), story.branches[17][1]);
    const ChoiceRule rule = story.rule(17, 1);
    EXPECT_EQ(choice[QStringLiteral("minFlag")].toInt(), rule.minFlag);
    EXPECT_EQ(choice[QStringLiteral("maxValue")].toInt(), rule.maxValue);
    EXPECT_EQ(choice[QStringLiteral("addDelta2")].toInt(), rule.addDelta2);
    EXPECT_EQ(root[QStringLiteral("branchRow301")].toArray()[0].toInt(), story.branches[301][0]);
}

// Changes one value in the document that toJson wrote.
using Edit = std::function<void(QJsonObject&)>;

// QJsonObject and QJsonArray are values, so the changed page must be put back into the array and
// the array back into the root, or the edit is lost.
void editPage(QJsonObject& root, int p, const std::function<void(QJsonObject&)>& edit) {
    QJsonArray pages = root[QStringLiteral("pages")].toArray();
    QJsonObject page = pages[p].toObject();
    edit(page);
    pages[p] = page;
    root[QStringLiteral("pages")] = pages;
}

// Does the same one level deeper: the choice is written back into `choices`, and `choices` into
// the page.
void editChoice(QJsonObject& root, int p, int c, const QString& field, const QJsonValue& value) {
    editPage(root, p, [&](QJsonObject& page) {
        QJsonArray choices = page[QStringLiteral("choices")].toArray();
        QJsonObject choice = choices[c].toObject();
        choice[field] = value;
        choices[c] = choice;
        page[QStringLiteral("choices")] = choices;
    });
}

// Every case must fail, name its place in the document and leave the target story unchanged.
TEST(StoryJson, FaultsAreNamedWithTheirPlaceAndChangeNothing) {
    struct Case {
        const char* what;
        Edit edit;
        const char* error;
    };
    const Case cases[] = {
        {"music out of range",
         [](QJsonObject& r) {
             editPage(r, 3, [](QJsonObject& p) { p[QStringLiteral("bgm")] = 256; });
         },
         "s.json: pages[3].bgm: expected an integer from 0 to 255, found 256"},
        {"fraction",
         [](QJsonObject& r) {
             editPage(r, 3, [](QJsonObject& p) { p[QStringLiteral("background")] = 1.5; });
         },
         "s.json: pages[3].background: expected an integer from 0 to 255, found 1.5"},
        {"branch out of range",
         [](QJsonObject& r) { editChoice(r, 0, 2, QStringLiteral("branch"), 32768); },
         "s.json: pages[0].choices[2].branch: expected an integer from -32768 to 32767"},
        {"negative delta",
         [](QJsonObject& r) { editChoice(r, 300, 1, QStringLiteral("addDelta1"), -1); },
         "s.json: pages[300].choices[1].addDelta1: expected an integer from 0 to 255, found -1"},
        {"misspelt rule byte",
         [](QJsonObject& r) { editChoice(r, 5, 0, QStringLiteral("minflag"), 1); },
         "s.json: pages[5].choices[0]: unknown key \"minflag\""},
        {"line of the wrong type",
         [](QJsonObject& r) {
             editPage(r, 2, [](QJsonObject& p) {
                 QJsonArray lines = p[QStringLiteral("lines")].toArray();
                 lines[1] = 5;
                 p[QStringLiteral("lines")] = lines;
             });
         },
         "s.json: pages[2].lines[1]: expected a string, found 5"},
        {"eight lines",
         [](QJsonObject& r) {
             editPage(r, 2, [](QJsonObject& p) {
                 QJsonArray lines = p[QStringLiteral("lines")].toArray();
                 lines.removeLast();
                 p[QStringLiteral("lines")] = lines;
             });
         },
         "s.json: pages[2].lines: expected 9 entries, found 8"},
        {"carriage return in a comment",
         [](QJsonObject& r) {
             editPage(r, 9, [](QJsonObject& p) {
                 p[QStringLiteral("comment")] = QStringLiteral("a\rb");
             });
         },
         "s.json: pages[9].comment: a text cannot hold a carriage return"},
        {"pages out of order",
         [](QJsonObject& r) {
             editPage(r, 9, [](QJsonObject& p) { p[QStringLiteral("page")] = 10; });
         },
         "s.json: pages[9].page: expected 9"},
        {"a page missing",
         [](QJsonObject& r) {
             QJsonArray pages = r[QStringLiteral("pages")].toArray();
             pages.removeAt(4);
             r[QStringLiteral("pages")] = pages;
         },
         "s.json: pages: expected 301 entries, found 300"},
        {"page number far out of range",
         [](QJsonObject& r) {
             // 1e300 is outside int's range, so the range shown is int's, and the value is printed
             // as 1e+300.
             editPage(r, 1, [](QJsonObject& p) { p[QStringLiteral("page")] = 1e300; });
         },
         "s.json: pages[1].page: expected an integer from -2147483648 to 2147483647, found 1e+300"},
        {"no title", [](QJsonObject& r) { r.remove(QStringLiteral("title")); },
         "s.json: top level: missing \"title\""},
        {"another format",
         [](QJsonObject& r) { r[QStringLiteral("format")] = QStringLiteral("other"); },
         "s.json: format: expected \"kest story\""},
        {"row 301 of the wrong type",
         [](QJsonObject& r) {
             r[QStringLiteral("branchRow301")] = QJsonArray{0, QJsonValue(), 0};
         },
         "s.json: branchRow301[1]: expected an integer from -32768 to 32767, found null"},
    };
    // Each case edits a freshly parsed story, so no earlier case's change carries over.
    for (const Case& c : cases) {
        QJsonObject root = parsed(distinctStory());
        c.edit(root);
        Story story = Story::editorDefaults();
        const FileResult result =
            storyjson::fromJson(QJsonDocument(root).toJson(), QStringLiteral("s.json"), story);
        EXPECT_FALSE(result) << c.what;
        // Only the start of the message is checked, so a message may go on with more detail after
        // it.
        EXPECT_TRUE(toQString(result.error).startsWith(QString::fromUtf8(c.error)))
            << c.what << ": " << toUtf8(result.error);
        // A failed read leaves the story exactly at the defaults it held before the call.
        EXPECT_EQ(story, Story::editorDefaults()) << c.what;
    }
}

// The doubled comma on the second line is a JSON syntax error, and the message gives its line and
// column in the text.
TEST(StoryJson, SyntaxErrorsGiveLineAndColumn) {
    Story story = Story::editorDefaults();
    const FileResult result = storyjson::fromJson(QByteArray("{\n  \"title\": \"x\",,\n}"),
                                                  QStringLiteral("s.json"), story);
    EXPECT_FALSE(result);
    EXPECT_TRUE(toQString(result.error).startsWith(QStringLiteral("s.json: line 2, column ")))
        << toUtf8(result.error);
    // A top-level array and an empty input are both rejected, and none of these three calls
    // changes the story.
    EXPECT_FALSE(storyjson::fromJson(QByteArray("[]"), QStringLiteral("s.json"), story));
    EXPECT_FALSE(storyjson::fromJson(QByteArray(), QStringLiteral("s.json"), story));
    EXPECT_EQ(story, Story::editorDefaults());
}

} // namespace
} // namespace kest
