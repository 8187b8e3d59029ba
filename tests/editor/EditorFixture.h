#pragma once

#include "editor/EditorWindow.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kest::test {

// An editor window on the offscreen platform, its folder a temporary one, its messages to the
// author collected instead of shown. Everything is driven by real key and mouse events.
class EditorFixture {
public:
    explicit EditorFixture(const EditorBuild& build = EditorBuild::kestedit()) { open(build); }

    void open(const EditorBuild& build) {
        // As the programs do at start: Japanese faces for the names the window asks for.
        static const bool fonts = (installFontSubstitutions(), true);
        Q_UNUSED(fonts);
        w = std::make_unique<EditorWindow>(build, dir.path());
        w->tellAuthor = [this](const QString& text) { messages << text; };
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Key-down in a text line, as the author types it.
    void key(int line, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(w->mes[line], key, modifiers);
    }
    void nextPage() { key(0, Qt::Key_F2); }
    void previousPage() { key(0, Qt::Key_F1); }
    // Walks to a page with F1 or F2, whichever way round is shorter.
    void goToPage(int page) {
        const int ahead = (page - w->currentPage + kPages) % kPages;
        while (w->currentPage != page)
            ahead <= kPages / 2 ? nextPage() : previousPage();
    }
    // Replaces a box's text as the author would: plain keys for ASCII, and Japanese committed
    // through the input method.
    static void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(box, ch.toLatin1());
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(ch));
                QApplication::sendEvent(box, &commit);
            }
        }
        EXPECT_EQ(box->text(), text);
    }

    void click(QPushButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static QRect part(QScrollBar* bar, QStyle::SubControl control) {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        if (bar->orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.upsideDown = bar->invertedAppearance();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, bar);
    }

    // Clicks on the bar's arrow: towards the maximum when up is true.
    static void arrow(QScrollBar* bar, bool up, int times = 1) {
        ASSERT_TRUE(bar->isVisible());
        const QPoint at =
            part(bar, up ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine).center();
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Drags the thumb past one end of the bar. between runs while the button is still held.
    template <typename Between = void (*)()>
    static void dragToEnd(
        QScrollBar* bar, bool up, Between between = [] {}) {
        ASSERT_TRUE(bar->isVisible());
        const QPoint from = part(bar, QStyle::SC_ScrollBarSlider).center();
        const QPoint to = up ? QPoint(bar->width() + 200, bar->height() + 200) : QPoint(-200, -200);
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        between();
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, to);
    }

    QString text(const QLabel* label) const { return label->text(); }
    bool shown(int frame) const { return w->Frame[frame]->isVisible(); }

    TempDir dir;
    QStringList messages;
    std::unique_ptr<EditorWindow> w;
};

} // namespace kest::test
