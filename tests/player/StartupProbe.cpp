// The baseline of the start-up benchmark (scripts/bench-startup.sh): a bare Qt window that paints
// the story folder's gra/title.bmp, as little as a program can do to show that picture.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(const QString& path) : picture_(path) { setFixedSize(640, 456); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: bare_picture_probe STORY_FOLDER\n", stderr);
        return 2;
    }
    PictureWindow window(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/gra/title.bmp"));
    window.show();
    return app.exec();
}
