#pragma once

#include "platform/QtText.h"
#include "platform/StoryFolder.h"
#include "tests/editor/WorkbenchFixture.h"

namespace kest::test {

// A small story with pictures, for the workbench's windows:
//   page 0: background 1, a character on the right; choice 0 "右へ" -> page 2 raising flag 3 by
//           2, choice 1 "左へ" -> page 1.
//   page 1: the forward arrow to page 2.
//   page 2: choice 0 "開く扉" -> page 3 while flag 3 >= 2, choice 1 "クリア後の扉" -> page 3 once
//           the story was finished (flag 11 >= 1), choice 2 "いつもの道" -> page 3.
//   page 3: choice 0 -> the ending.
// The shortest route to page 2 is "右へ", with flag 3 at 2.
inline Story workbenchStory() {
    Story story = Story::editorDefaults();
    story.title = u"試しの森";
    const auto choice = [&](int page, int k, int target, const char16_t* text, ChoiceRule rule) {
        rule.addDelta1 = rule.addDelta1 ? rule.addDelta1 : kDeltaZero;
        rule.addDelta2 = rule.addDelta2 ? rule.addDelta2 : kDeltaZero;
        story.branches[page][k] = static_cast<PageNo>(target);
        story.setRule(page, k, rule);
        story.lines[page][kFirstChoiceLine + k] = text;
    };
    for (int p = 0; p <= 3; ++p) {
        story.lines[p][0] = u"ページ" + toText(QString::number(p)) + u"の一行目";
        story.background[p] = 1;
    }
    story.characters[0][0] = 2;
    ChoiceRule raise{};
    raise.addFlag1 = 3;
    raise.addDelta1 = kDeltaZero + 2;
    choice(0, 0, 2, u"右へ", raise);
    choice(0, 1, 1, u"左へ", {});
    ChoiceRule flag3{};
    flag3.minFlag = 3;
    flag3.minValue = 2;
    choice(2, 0, 3, u"開く扉", flag3);
    ChoiceRule cleared{};
    cleared.minFlag = 11;
    cleared.minValue = 1;
    choice(2, 1, 3, u"クリア後の扉", cleared);
    choice(2, 2, 3, u"いつもの道", {});
    choice(3, 0, kBranchEnding, u"おわり", {});
    return story;
}

// The story and its pictures in the editor's folder, loaded with the editor's own button.
inline void loadWorkbenchStory(WorkbenchFixture& f) {
    const Story story = workbenchStory();
    f.dir.mkdir(QStringLiteral("date"));
    ASSERT_TRUE(WritePlainTables(story, f.dir.path()));
    ASSERT_TRUE(WritePlainText(story, f.dir.path()));
    f.picture(QStringLiteral("gra/title.bmp"), 640, 480, QColor(240, 220, 180));
    f.picture(QStringLiteral("gra/end.bmp"), 640, 480, QColor(20, 20, 20));
    f.picture(QStringLiteral("gra/bg1.bmp"), 640, 480, QColor(40, 90, 160));
    f.picture(QStringLiteral("gra/ch2.bmp"), 200, 400, QColor(220, 60, 60));
    f.picture(QStringLiteral("gra/ch2s.bmp"), 200, 400, Qt::black);
    f.picture(QStringLiteral("gra/amikake.bmp"), 640, 480, QColor(128, 128, 128));
    for (int i = 1; i <= 4; ++i)
        f.picture(QStringLiteral("gra/yazirus%1.bmp").arg(i), 40, 24, QColor(60 * i, 200, 90));
    if (f.w->Command[0])
        f.click(f.w->Command[0]);
    f.click(f.w->yomikomubotan);
    ASSERT_TRUE(f.messages.isEmpty()) << f.messages.join(u'\n').toStdString();
}

} // namespace kest::test
