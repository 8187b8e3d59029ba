#pragma once

#include "core/story/ReaderState.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

class QProcess;

namespace kest {

// Starts the player as a process of its own. Behind an interface so that tests can see what would
// be started without starting it.
class PlayerLauncher {
public:
    virtual ~PlayerLauncher() = default;
    // Starts program with arguments (no shell is involved); false with a reason when it cannot.
    virtual bool start(const QString& program, const QStringList& arguments, QString* error) = 0;
    // Ends the players it started that still run.
    virtual void endAll() {}
};

// The real one: QProcess with an argument list. One play-test runs at a time: a new start, and the
// launcher's end, end the player before, whose scratch folder goes.
class ProcessLauncher final : public PlayerLauncher {
public:
    ProcessLauncher();
    ~ProcessLauncher() override;
    bool start(const QString& program, const QStringList& arguments, QString* error) override;
    void endAll() override;

private:
    std::vector<std::unique_ptr<QProcess>> players_;
};

// The arguments of a start of the player on a folder at a page with flags 1..11.
QStringList playerArguments(const QString& folder, int page, const FlagTable& flags);

// A story folder of the editor's own for play-tests: the story as edited, copies of the author's
// pictures and music, and a save folder of its own, so that the author's and readers' saves are
// never touched. Made anew for every play-test (the one before is removed); all removed with the
// object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();

    // Lays out a new play folder from the story and the folder that holds the pictures and music;
    // flag 11 goes into the cleared-game file. On failure nothing of it is left, and error says
    // what failed.
    QString make(const Story& story, const QString& authorFolder, std::uint8_t cleared,
                 QString* error);

    QString root() const { return root_.path(); }
    bool valid() const { return root_.isValid(); }

private:
    QTemporaryDir root_;
    int made_ = 0;
};

} // namespace kest
