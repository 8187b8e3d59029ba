/*
 * Checks the built layout of both editor builds: window size, caption and panels, the fonts and
 * colours of value labels and text lines, every caption label, where the window opens, and which
 * panel each panel button leaves shown. expectTidy walks the visible children of the window and of
 * each panel. With the widest values fillWidest sets, no control may overlap another, stick out of
 * its parent, or be too narrow for its text.
 */
#include "EditorFixture.h"
#include "platform/Fonts.h"

#include <QFontInfo>
#include <QFrame>
#include <QScreen>

namespace kest::test {
namespace {

TEST(Layout, WindowsHaveTheirSizeCaptionAndPanels) {
    struct Case {
        EditorBuild build;
        QSize size;
        bool panelsShown;
    };
    // kestedit is 627×452 and hides its panels behind buttons; kestedit_dx is 1016×741 and shows
    // all three at once.
    for (const Case& c : {Case{EditorBuild::kestedit(), QSize(627, 452), false},
                          Case{EditorBuild::kestedit_dx(), QSize(1016, 741), true}}) {
        EditorFixture f(c.build);
        EditorWindow& w = *f.w;
        EXPECT_EQ(w.size(), c.size);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("ヴィジュアルノベル制作ツールVer1.0"));
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(w.Frame[0]->title(), QStringLiteral("作成したデータのＳａｖｅ／Ｌｏｒｄ"));
        EXPECT_EQ(w.Frame[1]->title(), QStringLiteral("各種設定"));
        EXPECT_EQ(w.Frame[2]->title(), QStringLiteral("分岐処理の設定"));
        EXPECT_EQ(w.Frame[1]->geometry(), c.build.settingsFrame);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.shown(i), c.panelsShown);
        // The panel buttons exist only in the build whose panels start hidden; Line3 exists only
        // in the other.
        for (const int i : {0, 1, 2, 4, 5, 7})
            EXPECT_EQ(w.Command[i] != nullptr, !c.panelsShown);
        EXPECT_EQ(w.Command6[0] != nullptr, !c.panelsShown);
        EXPECT_EQ(w.Line3 != nullptr, c.panelsShown);
        // Text lines are 48 px apart from y = 32, so the fifth line starts at 32 + 4 × 48 = 224.
        EXPECT_EQ(w.mes[4]->geometry(), QRect(8, 32 + 4 * 48, 617, 33));
    }
}

TEST(Layout, ValueLabelsAreRightAlignedOnLightCyanInTheirFonts) {
    EditorFixture f;
    EditorWindow& w = *f.w;
    struct Case {
        QLabel* label;
        qreal points;
    };
    // Each label paired with the point size its font must have.
    const std::array<Case, 7> cases = {{{w.sinno, 27.75},
                                        {w.sinnok, 36},
                                        {w.chr[3], 27.75},
                                        {w.bungil[1], 27.75},
                                        {w.bgmno, 26.25},
                                        {w.flag_z2[4], 20.25},
                                        {w.flag_k2[5], 20.25}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_TRUE(c.label->autoFillBackground());
        // Light cyan, filled in because autoFillBackground is on.
        EXPECT_EQ(c.label->palette().color(QPalette::Window), QColor(128, 255, 255));
        EXPECT_EQ(c.label->font().family(), kGothicFamily);
        EXPECT_DOUBLE_EQ(c.label->font().pointSizeF(), c.points);
        EXPECT_TRUE(c.label->font().bold());
    }
    EXPECT_EQ(w.mes[0]->font().family(), kMinchoFamily);
    EXPECT_DOUBLE_EQ(w.mes[0]->font().pointSizeF(), 18);
    EXPECT_TRUE(w.L[47]->font().italic());
    // Japanese text is drawn with a face that has the glyphs, never as boxes.
    EXPECT_TRUE(QFontMetrics(w.L[8]->font()).inFont(QChar(u'背')));
    EXPECT_TRUE(QFontMetrics(w.mes[0]->font()).inFont(QChar(u'漢')));
}

TEST(Layout, EveryCaptionOfTheWindowIsThere) {
    EditorFixture f;
    const EditorWindow& w = *f.w;
    // ASSERT stops at the first missing label, so the text checks below never reach a null label.
    for (int i = 0; i < EditorWindow::kLabels; ++i)
        ASSERT_NE(w.L[i], nullptr) << "L(" << i << ")";
    EXPECT_EQ(w.L[0]->text(), QStringLiteral("ページNo."));
    EXPECT_EQ(w.L[54]->text(), QStringLiteral("編集ページNo.の切り替え"));
    EXPECT_EQ(w.L[17]->text(), QStringLiteral("Ｔｅｘｔ９からは"));
    EXPECT_EQ(w.L[55]->text(), QStringLiteral("以下"));
    EXPECT_EQ(w.L[35]->text(), QStringLiteral("以上"));
    EXPECT_EQ(w.L[48]->text(), QStringLiteral("結果："));
    EXPECT_EQ(
        w.L[47]->text(),
        QStringLiteral("注）背景以外、０番は非表示。背景の場合はタイトル画面用のグラフィックを、"
                       "3１番の場合はエンディング用のグラフィックを表示。"));
    EXPECT_TRUE(w.L[46]->text().startsWith(QStringLiteral("注２）もしkestrun実行時")));
}

TEST(Layout, WindowsOpenCentredAndKeepTheirCornerOnASmallScreen) {
    for (const EditorBuild& build : {EditorBuild::kestedit(), EditorBuild::kestedit_dx()}) {
        EditorFixture f(build);
        const QRect available = f.w->screen()->availableGeometry();
        const QRect place = f.w->frameGeometry();
        // If the window fits the screen it must open centred; if not, its top-left corner must
        // stay on the screen.
        if (available.width() >= place.width() && available.height() >= place.height()) {
            // The window is placed before its frame is known; allow for the frame's margins.
            const QSize margins = place.size() - f.w->size();
            // The bound is the frame's margins plus 1: a frame 16 px wider and 39 px taller than
            // the window allows 56 px.
            EXPECT_LE((place.center() - available.center()).manhattanLength(),
                      margins.width() + margins.height() + 1)
                << place.x() << "," << place.y() << " " << place.width() << "x" << place.height()
                << " on " << available.width() << "x" << available.height();
        } else {
            EXPECT_GE(place.left(), available.left());
            EXPECT_GE(place.top(), available.top());
        }
    }
}

// One value for each button the panel test clicks; C6_0 stands for Command6[0].
enum Button { C0, C1, C2, C4, C5, C7, C6_0 };

QPushButton* buttonOf(const EditorWindow& w, Button b) {
    switch (b) {
    case C0:
        return w.Command[0];
    case C1:
        return w.Command[1];
    case C2:
        return w.Command[2];
    case C4:
        return w.Command[4];
    case C5:
        return w.Command[5];
    case C7:
        return w.Command[7];
    case C6_0:
        return w.Command6[0];
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

TEST(Layout, PanelButtonsShowAtMostOnePanel) {
    struct Case {
        std::vector<Button> clicks;
        int shown; // -1: none
    };
    // The buttons clicked in order and the one panel expected shown afterwards. Clicking the same
    // button twice keeps its panel shown rather than toggling it.
    const std::vector<Case> cases = {
        {{C1}, 1},
        {{C0}, 0},
        {{C2}, 2},
        {{C2, C1}, 1},
        {{C1, C6_0}, 2},
        {{C1, C1}, 1},
        {{C0, C0}, 0},
        {{C1, C7}, -1},
        {{C2, C4}, -1},
        {{C0, C5}, -1},
        {{C0, C2}, 2},
        {{C2, C0}, 0},
        {{C1, C6_0, C4}, -1},
    };
    for (const Case& c : cases) {
        EditorFixture f;
        for (const Button b : c.clicks)
            f.click(buttonOf(*f.w, b));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.shown(i), i == c.shown) << "after " << c.clicks.size() << " clicks";
        // F1 and F2 work in every panel state.
        f.nextPage();
        // Starting from page 0, one F2 must reach page 1 whatever panel is shown.
        EXPECT_EQ(f.w->currentPage, 1);
    }
}

// Widest texts the value labels can show, set before the fit is checked.
void fillWidest(EditorWindow& w) {
    // Three-digit page numbers, two-digit picture numbers, 255 and +127 in the flags: the longest
    // texts the labels are checked against.
    w.sinno->setText(QStringLiteral("300"));
    w.sinnok->setText(QStringLiteral("300"));
    w.bgmno->setText(QStringLiteral("20"));
    for (QLabel* l : w.chr)
        l->setText(QStringLiteral("31"));
    for (QLabel* l : w.bungil)
        l->setText(QStringLiteral("301"));
    for (int j = 0; j < EditorWindow::kRulePairs; ++j) {
        w.flag_z[j]->setText(QStringLiteral("11"));
        w.flag_z2[j]->setText(QStringLiteral("255"));
        w.flag_k[j]->setText(QStringLiteral("10"));
        w.flag_k2[j]->setText(QStringLiteral("+127"));
    }
}

// No control of a panel covers another or leaves the panel, and every text fits its control.
void expectTidy(QWidget* parent, const QString& where) {
    QList<QWidget*> children;
    // Hidden controls and the panel group boxes are left out; each panel is checked separately.
    for (QObject* o : parent->children())
        if (auto* child = qobject_cast<QWidget*>(o);
            child && !child->isHidden() && !qobject_cast<QGroupBox*>(child))
            children << child;
    const auto isLine = [](QWidget* w) {
        auto* frame = qobject_cast<QFrame*>(w);
        return frame &&
               (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
    };
    // The contents rectangle excludes the frame and caption row that ordinary controls must keep
    // clear of.
    const QRect inside = parent->contentsRect();
    for (int a = 0; a < children.size(); ++a) {
        QWidget* wa = children[a];
        const QString name = where + QStringLiteral(" ") +
                             QLatin1String(wa->metaObject()->className()) + QStringLiteral(" ") +
                             wa->property("text").toString();
        // Lines keep their drawn places, which may reach into the caption's row and meet.
        EXPECT_TRUE((isLine(wa) ? parent->rect() : inside).contains(wa->geometry()))
            << name.toStdString();
        for (int b = a + 1; b < children.size(); ++b) {
            // Two lines may meet, but any pair with a control that is not a line must not overlap.
            if (!isLine(wa) || !isLine(children[b])) {
                EXPECT_FALSE(wa->geometry().intersects(children[b]->geometry()))
                    << name.toStdString() << " / "
                    << children[b]->property("text").toString().toStdString();
            }
        }
        if (auto* label = qobject_cast<QLabel*>(wa)) {
            const QFontMetrics m(label->font());
            if (label->wordWrap()) {
                // A wrapping label must fit its text within its height at its current width; other
                // labels must fit it in one line of their width.
                EXPECT_LE(label->heightForWidth(label->width()), label->height())
                    << name.toStdString();
            } else {
                EXPECT_LE(m.horizontalAdvance(label->text()), label->width()) << name.toStdString();
            }
        } else if (auto* button = qobject_cast<QPushButton*>(wa)) {
            // Buttons get 8 px beyond the text's advance for their margins.
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8,
                      button->width())
                << name.toStdString();
        }
    }
}

TEST(Layout, NothingOverlapsOrIsCutOff) {
    for (const EditorBuild& build : {EditorBuild::kestedit(), EditorBuild::kestedit_dx()}) {
        EditorFixture f(build);
        fillWidest(*f.w);
        // The build with panel buttons is reported as kestedit, the other as dx.
        const QString name =
            build.panelButtons() ? QStringLiteral("kestedit") : QStringLiteral("dx");
        expectTidy(f.w.get(), name);
        for (int i = 0; i < 3; ++i)
            expectTidy(f.w->Frame[i], name + QStringLiteral(" Frame(%1)").arg(i));
        // Only in the build without panel buttons are all three panels shown at once, so only
        // there must they clear the text lines and each other.
        if (!build.panelButtons()) {
            // Side by side: no panel covers a text line or another panel.
            QList<QRect> places;
            for (QWidget* frame : f.w->Frame)
                places << frame->geometry();
            for (QWidget* line : f.w->mes)
                places << line->geometry();
            for (int a = 0; a < places.size(); ++a)
                for (int b = a + 1; b < places.size(); ++b)
                    EXPECT_FALSE(places[a].intersects(places[b])) << a << " " << b;
        }
    }
}

} // namespace
} // namespace kest::test
