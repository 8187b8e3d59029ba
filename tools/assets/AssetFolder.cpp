/*
 * Writes the demo story's pictures and music into a folder, creating its gra and bgm subfolders
 * first. Pictures come from the demo drawing functions and are saved as BMP; music arrives as
 * ready bytes. Every file goes through save, which writes into a QSaveFile and commits only a
 * complete write. The first failure ends the run with error set and written listing just the files
 * finished before it, and ok becomes true only after all of them succeed.
 */
#include "tools/assets/AssetFolder.h"

#include "tools/assets/DemoMusic.h"
#include "tools/assets/DemoPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <functional>

namespace kest::assets {

namespace {

// Exists only to give tr() the AssetFolder translation context for the error messages below.
class AssetText {
    Q_DECLARE_TR_FUNCTIONS(AssetFolder)
};

// The conditions short-circuit: write is never called when open fails, and commit runs only after
// write returns true, so a failed file is not committed; errorString then describes the last
// failure.
bool save(const QString& path, const std::function<bool(QSaveFile&)>& write, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        *error = AssetText::tr("%1: cannot write: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

AssetWriteResult writeDemoAssets(const QString& folder) {
    AssetWriteResult result;
    const QDir root(folder);
    for (const char* sub : {"gra", "bgm"}) {
        // mkpath also succeeds when the folder already exists, so writing into an existing folder
        // replaces its files.
        if (!root.mkpath(QLatin1StringView(sub))) {
            result.error = AssetText::tr("%1: cannot create the folder")
                               .arg(root.filePath(QLatin1StringView(sub)));
            return result;
        }
    }

    std::vector<std::pair<QString, QImage>> pictures = {
        {QStringLiteral("title.bmp"), titlePicture()},
        {QStringLiteral("end.bmp"), endPicture()},
        {QStringLiteral("amikake.bmp"), overlayMask()},
    };
    for (int n = 1; n <= kDemoBackgroundCount; ++n)
        pictures.emplace_back(QStringLiteral("bg%1.bmp").arg(n), backgroundPicture(n));
    for (int n = 1; n <= kDemoCharacterCount; ++n) {
        pictures.emplace_back(QStringLiteral("ch%1.bmp").arg(n), characterPicture(n));
        pictures.emplace_back(QStringLiteral("ch%1s.bmp").arg(n), characterMask(n));
    }
    for (int n = 1; n <= kDemoArrowCount; ++n)
        pictures.emplace_back(QStringLiteral("yazirus%1.bmp").arg(n), arrowPicture(n));

    for (const auto& [name, image] : pictures) {
        const QString relative = QStringLiteral("gra/") + name;
        if (!save(
                root.filePath(relative), [&image](QSaveFile& f) { return image.save(&f, "BMP"); },
                &result.error))
            return result;
        result.written << relative;
    }

    std::vector<std::pair<QString, QByteArray>> music;
    for (int n = 1; n <= kDemoMusicCount; ++n)
        music.emplace_back(QStringLiteral("bgm%1.mid").arg(n), demoMusic(n));
    music.emplace_back(QStringLiteral("short.mid"), shortTestMusic());
    for (const auto& [name, bytes] : music) {
        const QString relative = QStringLiteral("bgm/") + name;
        // A short write counts as failure, so a partly written piece is never committed.
        if (!save(
                root.filePath(relative),
                [&bytes](QSaveFile& f) { return f.write(bytes) == bytes.size(); }, &result.error))
            return result;
        result.written << relative;
    }
    result.ok = true;
    return result;
}

} // namespace kest::assets
