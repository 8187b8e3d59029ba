#pragma once

#include "platform/Clock.h"
#include "platform/Mci.h"
#include "player/PlayerWindow.h"
#include "story/StoryFiles.h"
#include "tests/support/TempDir.h"

#include <QImage>
#include <QList>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace kest::test {

// The sequencer boundary as the player sees it: every command is recorded, and the mode query
// is answered with `statusReply`, written the way the sequencer writes a reply.
class RecordingMci final : public Mci {
public:
    int mciSend(const QByteArray& command, char* reply, int replyLength) override {
        commands.append(command);
        replyLengths.append(replyLength);
        if (command.startsWith("status") && reply && replyLength > 0) {
            const int n = std::min<int>(int(statusReply.size()), replyLength - 1);
            std::memcpy(reply, statusReply.constData(), size_t(n));
            reply[n] = '\0';
        }
        return 0;
    }
    QList<QByteArray> take() {
        QList<QByteArray> sent = commands;
        commands.clear();
        replyLengths.clear();
        return sent;
    }
    QList<QByteArray> commands;
    QList<int> replyLengths;
    QByteArray statusReply;
};

inline QImage solidPicture(QSize size, QRgb colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A story folder in a temporary directory and a player window opened on it.
class PresentationTest : public ::testing::Test {
protected:
    void writePicture(const QString& relative, const QImage& picture) {
        dir.mkdir(QStringLiteral("gra"));
        ASSERT_TRUE(picture.save(dir.file(relative), "BMP")) << relative.toStdString();
    }
    // The story as the plain pair; the player reads it at start-up.
    void writeStory() {
        dir.mkdir(QStringLiteral("date"));
        ASSERT_TRUE(WritePlainTables(story, dir.path()));
        ASSERT_TRUE(WritePlainText(story, dir.path()));
    }
    PlayerWindow& open(const PlayerBuild& build = PlayerBuild::release()) {
        PlayerEnvironment env;
        env.folder = dir.path();
        env.clock = &clock;
        env.mci = &mci;
        env.endProgram = [this] { ++ended; };
        window = std::make_unique<PlayerWindow>(build, std::move(env));
        return *window;
    }

    TempDir dir;
    RecordingClock clock;
    RecordingMci mci;
    Story story = Story::empty();
    std::unique_ptr<PlayerWindow> window;
    int ended = 0;
};

} // namespace kest::test
