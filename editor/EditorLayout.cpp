// The two window layouts: controls, captions, fonts and places; the panel buttons.
#include "editor/EditorWindow.h"
#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace kest {

namespace {

QFont gothic(qreal points, bool bold = false, bool italic = false) {
    QFont font(kGothicFamily);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont captionFont() {
    return gothic(8.25);
}
QFont headingFont() {
    return gothic(11.25, true);
}
QFont noteFont() {
    return gothic(9, false, true);
}
QFont ruleValueFont() {
    return gothic(20.25, true);
}
QFont pageValueFont() {
    return gothic(27.75, true);
}

const QColor kValueBackground(128, 255, 255);

// A label that carries a number of the page: right-aligned on light cyan.
QLabel* valueLabel(QWidget* parent, const QFont& font) {
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kValueBackground);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

// Every bar starts at 0, moves by 1 per click, and reports a drag only when the thumb is let go.
QScrollBar* scrollBar(QWidget* parent, Qt::Orientation orientation, int maximum) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(0, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTracking(false);
    return bar;
}

// Width that a value label needs for its widest text.
int valueWidth(const QFont& font, const QString& widest, int padding = 8) {
    return QFontMetrics(font).horizontalAdvance(widest) + padding;
}

// Places a one-line caption; where the face runs wider than the room, its letters close up just
// enough to fit instead of being cut off.
void fitText(QLabel* label, QRect place) {
    QFont font = label->font();
    const int room = place.width() - 1;
    const int needed = QFontMetrics(font).horizontalAdvance(label->text());
    const auto letters = label->text().size();
    if (needed > room && letters > 1) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, qreal(room - needed) / qreal(letters));
        label->setFont(font);
    }
    label->setGeometry(place);
}

int textWidth(const QLabel* label) {
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2;
}

QPushButton* button(QWidget* parent, const QString& text, const QFont& font, QRect place) {
    auto* b = new QPushButton(text, parent);
    b->setFont(font);
    b->setGeometry(place);
    return b;
}

QFrame* line(QWidget* parent, QFrame::Shape shape, QRect place) {
    auto* l = new QFrame(parent);
    l->setFrameShape(shape);
    l->setFrameShadow(QFrame::Sunken);
    l->setGeometry(place);
    return l;
}

// A horizontal line at y from x1 to x2, and a vertical one at x from y1 to y2, as drawn in twips.
QRect hline(int y, int x1, int x2) {
    return {twips(x1), twips(y) - 1, twips(x2 - x1), 3};
}
QRect vline(int x, int y1, int y2) {
    return {twips(x) - 1, twips(y1), 3, twips(y2 - y1)};
}

} // namespace

QLabel* EditorWindow::Caption(QWidget* parent, int index, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    L[index] = label;
    return label;
}

void EditorWindow::BuildMainWindow() {
    setFont(captionFont());
    // The text lines come first so that the window opens with the focus in the first of them.
    QFont lineFont(kMinchoFamily);
    lineFont.setPointSizeF(18);
    lineFont.setBold(true);
    for (int k = 0; k < kLinesPerPage; ++k) {
        mes[k] = new QLineEdit(QStringLiteral("Text%1").arg(k + 1), this);
        mes[k]->setFont(lineFont);
        mes[k]->setGeometry(twipsRect(120, 480 + 720 * k, 9255, 495));
        mes[k]->installEventFilter(this);
    }
    // The page number stands a little left of its drawn place: the substitute faces run wider, and
    // "300" must fit.
    Caption(this, 0, QStringLiteral("ページNo."), gothic(20.25, true))->setGeometry(8, 0, 136, 31);
    sinno = valueLabel(this, pageValueFont());
    sinno->setGeometry(148, 0, valueWidth(sinno->font(), QStringLiteral("300")), 31);

    const std::array<QString, 3> frameCaptions = {
        QStringLiteral("作成したデータのＳａｖｅ／Ｌｏｒｄ"),
        QStringLiteral("各種設定"),
        QStringLiteral("分岐処理の設定"),
    };
    const std::array<QRect, 3> framePlaces = {build.saveLoadFrame, build.settingsFrame,
                                              build.branchFrame};
    for (int i = 0; i < 3; ++i) {
        Frame[i] = new QGroupBox(frameCaptions[i], this);
        Frame[i]->setFont(gothic(12, true));
        Frame[i]->setGeometry(framePlaces[i]);
        // A shown panel lies over the text lines and must hide them.
        Frame[i]->setAutoFillBackground(true);
        Frame[i]->setVisible(!build.panelButtons());
    }

    if (build.panelButtons()) {
        const QFont font = captionFont();
        Command[1] = button(this, QStringLiteral("各種設定"), font, twipsRect(4800, 0, 1095, 375));
        Command[0] =
            button(this, QStringLiteral("セーブ／ロード"), font, twipsRect(6000, 0, 1455, 375));
        Command[2] = button(this, QStringLiteral("分岐処理の設定"), gothic(9.75),
                            twipsRect(7560, 0, 1695, 375));
    }
}

void EditorWindow::BuildSettingsPanel() {
    QWidget* panel = Frame[1];
    const QRect inside = panel->contentsRect();
    const int left = inside.left() + 5;
    const int width = inside.width() - 10;
    const int half = width / 2;
    const QFont caption = captionFont();
    int y = inside.top();

    // Page switch, upper left.
    fitText(Caption(panel, 54, QStringLiteral("編集ページNo.の切り替え"), headingFont()),
            QRect(left, y, half - 4, 16));
    sinnok = valueLabel(panel, gothic(36, true));
    sinnok->setGeometry(left, y + 16, valueWidth(sinnok->font(), QStringLiteral("300")), 46);
    fitText(Caption(panel, 3, QStringLiteral("番に切り替える"), caption),
            QRect(sinnok->geometry().right() + 4, y + 44, half - sinnok->width() - 8, 16));
    sinnos = scrollBar(panel, Qt::Horizontal, kPages - 1);
    sinnos->setGeometry(left, y + 64, half - 8, 16);

    // Music, upper right.
    const int mx = left + half + 4;
    const int mw = width - half - 4;
    fitText(Caption(panel, 9, QStringLiteral("ＢＧＭ設定"), headingFont()), QRect(mx, y, mw, 16));
    fitText(Caption(panel, 1, QStringLiteral("このページ開始時にＢＧＭを"), caption),
            QRect(mx, y + 17, mw, 14));
    bgmno = valueLabel(panel, gothic(26.25, true));
    bgmno->setGeometry(mx, y + 32, valueWidth(bgmno->font(), QStringLiteral("20")), 34);
    bgmnos = scrollBar(panel, Qt::Vertical, 20);
    bgmnos->setGeometry(bgmno->geometry().right() + 1, y + 32, 16, 34);
    const int after = bgmnos->geometry().right() + 4;
    fitText(Caption(panel, 12, QStringLiteral("番に切り替える"), caption),
            QRect(after, y + 50, mx + mw - after, 16));
    fitText(Caption(panel, 11, QStringLiteral("注）０番はＢＧＭ無しの状態"), noteFont()),
            QRect(mx, y + 67, mw, 14));
    y += 82;

    // Pictures: right, left, centre, background in a two by two grid.
    fitText(Caption(panel, 8, QStringLiteral("ｷｬﾗｸﾀｰ・背景表示設定"), headingFont()),
            QRect(left, y, width, 16));
    y += 17;
    struct Cell {
        int label;
        const char16_t* text;
        int maximum;
    };
    const std::array<Cell, 4> cells = {{
        {4, u"右側に表示するグラフィックは", 30},
        {5, u"左側に表示するグラフィックは", 30},
        {6, u"中央に表示するグラフィックは", 30},
        {10, u"このページで使用する背景は", 31},
    }};
    const int valueW = valueWidth(pageValueFont(), QStringLiteral("30"));
    const int cellW = half - 8;
    for (int i = 0; i < 4; ++i) {
        const int x = left + (i % 2) * (half + 4);
        const int cy = y + (i / 2) * 50;
        QLabel* text = Caption(panel, cells[i].label, QString::fromUtf16(cells[i].text), caption);
        text->setWordWrap(true);
        text->setGeometry(x, cy, cellW - valueW - 4, 32);
        chr[i] = valueLabel(panel, pageValueFont());
        chr[i]->setGeometry(x + cellW - valueW, cy, valueW, 32);
        chrs[i] = scrollBar(panel, Qt::Horizontal, cells[i].maximum);
        chrs[i]->setGeometry(x, cy + 33, cellW, 14);
    }
    y += 98;
    QLabel* note =
        Caption(panel, 47,
                QStringLiteral("注）背景以外、０番は非表示。背景の場合はタイトル画面用の"
                               "グラフィックを、3１番の場合はエンディング用のグラフィック"
                               "を表示。"),
                noteFont());
    note->setWordWrap(true);
    note->setGeometry(left, y, width, note->heightForWidth(width));
    y += note->height() + 2;

    // Title, then comment, each as heading over its text box.
    const auto textRow = [&](int index, const QString& heading, QLineEdit*& box,
                             const QString& initial) {
        fitText(Caption(panel, index, heading, headingFont()), QRect(left, y, width, 16));
        box = new QLineEdit(initial, panel);
        box->setFont(caption);
        box->setGeometry(left, y + 16, width, 20);
        y += 38;
    };
    textRow(19, QStringLiteral("タスクバー等に表示されるタイトル"), titletext,
            QStringLiteral("ここにタイトルを入力して下さい"));
    textRow(20, QStringLiteral("メニュー画面で表示されるコメント（ページ毎に設定）"), comment,
            QStringLiteral("メニュー"));

    if (build.panelButtons()) {
        Command6[0] = button(panel, QStringLiteral("分岐処理の設定"), gothic(11.25),
                             twipsRect(120, 5640, 2535, 420));
        Command[7] = button(panel, QStringLiteral("「各種設定」を閉じる"), caption,
                            twipsRect(3240, 5640, 2415, 495));
    }
}

void EditorWindow::BuildSaveLoadPanel() {
    QWidget* panel = Frame[0];
    const QRect inside = panel->contentsRect();
    const int width = panel->width();
    const QFont caption = captionFont();
    const int half = (width - 24) / 2;
    const int top = inside.top();
    // The three commands fill the room above the cancel button where there is one.
    const QRect cancel = twipsRect(120, 1560, 5415, 375);
    const int rowHeight = build.panelButtons() ? (cancel.top() - top - 8) / 2 : 22;
    kirokubotan2 = button(panel, QStringLiteral("セーブ"), caption, QRect(8, top, half, rowHeight));
    yomikomubotan = button(panel, QStringLiteral("ロード"), caption,
                           QRect(width - 8 - half, top, half, rowHeight));
    kirokubotan = button(panel, QStringLiteral("暗号化してセーブ"), caption,
                         QRect(8, top + rowHeight + 2, width - 16, rowHeight));
    int y = top + 2 * rowHeight + 4;
    if (build.panelButtons()) {
        Command[5] = button(panel, QStringLiteral("キャンセル"), caption, cancel);
        y = Command[5]->geometry().bottom() + 4;
    }
    const std::array<std::pair<int, QString>, 2> notes = {{
        {7, QStringLiteral("注）「暗号化してセーブ」した場合、そのデータはkesteditでは読み込めませ"
                           "んが、暗号化していないファイルとは別のファイル名を使用している為、共存"
                           "は可能です。")},
        {46, QStringLiteral("注２）もしkestrun実行時に暗号化したファイルと暗号化していないファイ"
                            "ルが同時に存在した場合、kestrunは暗号化したファイルを優先して読み込"
                            "みます。")},
    }};
    for (const auto& [index, text] : notes) {
        QLabel* note = Caption(panel, index, text, caption);
        note->setWordWrap(true);
        const int height = note->heightForWidth(width - 16);
        note->setGeometry(8, y, width - 16, height);
        y += height + 2;
    }
}

void EditorWindow::BuildChoiceBlock(int c, QPoint origin) {
    QWidget* panel = Frame[2];
    const QFont caption = captionFont();
    const QFont rule = ruleValueFont();
    const int gap = 2;
    const int valueH = 28;
    const int barH = 14;

    // Labels of each choice, in the order of a condition and an effect row.
    struct Captions {
        int row, after, cond[2], ga[2], bound[2], result[2], wo[2];
    };
    static constexpr std::array<Captions, kChoices> captions = {{
        {15, 2, {23, 39}, {14, 40}, {13, 51}, {24, 48}, {25, 30}},
        {16, 21, {31, 41}, {27, 43}, {35, 53}, {33, 49}, {26, 37}},
        {17, 22, {32, 42}, {29, 44}, {36, 55}, {34, 50}, {28, 38}},
    }};
    const Captions& cap = captions[c];

    // A caption on a row whose value labels stand at y, placed from x on.
    const auto text = [&](int index, const QString& s, int& x, int y, int height) {
        QLabel* label = Caption(panel, index, s, caption);
        label->setGeometry(x, y, textWidth(label), height);
        x += label->width() + gap;
    };
    // A value label with its bar under it; the bar reaches back under the caption before it, so
    // that it is long enough to drag.
    const auto value = [&](QLabel*& label, QScrollBar*& bar, int maximum, const QString& widest,
                           int barFrom, int& x, int y) {
        label = valueLabel(panel, rule);
        label->setGeometry(x, y, valueWidth(rule, widest, 6), valueH);
        bar = scrollBar(panel, Qt::Horizontal, maximum);
        bar->setGeometry(barFrom, y + valueH + 1, label->geometry().right() + 1 - barFrom, barH);
        x += label->width() + gap;
    };

    // Branch target: its caption over the target label, the scroll bar under them. The Japanese
    // faces are wider than the ones the panel was drawn for, so the caption takes a line of its
    // own to leave room for both conditions.
    const int x0 = origin.x();
    const int y = origin.y();
    int x = x0;
    text(cap.row, QStringLiteral("Ｔｅｘｔ%1からは").arg(QChar(u'７' + c)), x, y, 14);
    x = x0;
    bungil[c] = valueLabel(panel, pageValueFont());
    bungil[c]->setGeometry(x, y + 15, valueWidth(pageValueFont(), QStringLiteral("301")), 34);
    x += bungil[c]->width() + gap;
    text(cap.after, QStringLiteral("に分岐"), x, y + 15, 34);
    bungis[c] = scrollBar(panel, Qt::Horizontal, 301);
    bungis[c]->setGeometry(x0, y + 51, x - x0 - gap, 16);

    // First condition over first effect, then second condition over second effect.
    int columnX = x + 6;
    for (int k = 0; k < 2; ++k) {
        const int j = 2 * c + k;
        int cx = columnX;
        int from = cx;
        text(cap.cond[k], QStringLiteral("条件："), cx, y, valueH);
        value(flag_z[j], flag_zs[j], 11, QStringLiteral("11"), from, cx, y);
        from = cx;
        text(cap.ga[k], QStringLiteral("が"), cx, y, valueH);
        value(flag_z2[j], flag_z2s[j], 255, QStringLiteral("255"), from, cx, y);
        text(cap.bound[k], k == 0 ? QStringLiteral("以上") : QStringLiteral("以下"), cx, y, valueH);
        int ex = columnX;
        const int ey = y + valueH + barH + 4;
        from = ex;
        text(cap.result[k], QStringLiteral("結果："), ex, ey, valueH);
        value(flag_k[j], flag_ks[j], 10, QStringLiteral("10"), from, ex, ey);
        from = ex;
        text(cap.wo[k], QStringLiteral("を"), ex, ey, valueH);
        value(flag_k2[j], flag_k2s[j], 255, QStringLiteral("+127"), from, ex, ey);
        flag_k2s[j]->setValue(kDeltaZero);
        columnX = std::max(cx, ex) + 6;
    }
}

void EditorWindow::BuildBranchPanel() {
    QWidget* panel = Frame[2];
    const QRect inside = panel->contentsRect();
    const int width = panel->width();
    const bool stacked = build.layout == EditorLayout::Panels;
    const int columnEnd = stacked ? width - 8 : twips(7440) - 4;
    fitText(Caption(panel, 45,
                    QStringLiteral("注）11番のフラグは一度ゲームをクリアすると「１」になる。"),
                    noteFont()),
            QRect(8, inside.top(), columnEnd - 8, 15));

    // Choice blocks: stacked in the panel layout, a two by two grid in the wide one.
    const int top = inside.top() + 17;
    const std::array<QPoint, kChoices> origins =
        stacked ? std::array<QPoint, kChoices>{QPoint(8, top), QPoint(8, 140), QPoint(8, 252)}
                : std::array<QPoint, kChoices>{QPoint(8, top), QPoint(8, 140),
                                               QPoint(twips(7440) + 8, top)};
    for (int c = 0; c < kChoices; ++c)
        BuildChoiceBlock(c, origins[c]);

    if (stacked) {
        Line1 = line(panel, QFrame::HLine, hline(2040, 120, 7815 - 120));
        Line2 = line(panel, QFrame::HLine, hline(3720, 120, 7815 - 120));
    } else {
        Line1 = line(panel, QFrame::HLine, hline(2040, 120, 14880));
        Line2 = line(panel, QFrame::HLine, hline(3720, 120, 7440));
        Line3 = line(panel, QFrame::VLine, vline(7440, 240, 3720));
    }

    // Notes: under the blocks at the left of the close button, or in the lower right quarter.
    const QPoint notesAt = stacked ? QPoint(8, 346) : QPoint(twips(7440) + 8, 142);
    const int notesWidth = stacked ? twips(4920) - 16 : width - notesAt.x() - 8;
    int y = notesAt.y();
    const std::array<std::pair<int, QString>, 2> notes = {{
        {18, QStringLiteral("注）「０番に分岐」と設定すると「分技無し」になる。０番に分岐させる"
                            "場合は301番を指定。")},
        {52, QStringLiteral("注２）フラグの番号指定で０番を指定すると「指定無し」つまりフラグの"
                            "処理をしない。")},
    }};
    for (const auto& [index, text] : notes) {
        QLabel* note = Caption(panel, index, text, noteFont());
        note->setWordWrap(true);
        const int height = note->heightForWidth(notesWidth);
        note->setGeometry(notesAt.x(), y, notesWidth, height);
        y += height + 2;
    }

    if (stacked)
        Command[4] = button(panel, QStringLiteral("「分岐処理の設定」を閉じる"), captionFont(),
                            twipsRect(4920, 5640, 2535, 495));
}

void EditorWindow::HideAllPanels() {
    for (QGroupBox* frame : Frame)
        frame->hide();
}

void EditorWindow::CommandClick(int i) {
    HideAllPanels();
    if (i >= 0 && i <= 2)
        Frame[i]->show();
    if (i == 2)
        RefreshDeltaLabels();
}

void EditorWindow::Command6Click() {
    HideAllPanels();
    Frame[2]->show();
}

} // namespace kest
