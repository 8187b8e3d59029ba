#pragma once

#include <QString>
#include <QStringList>

namespace kest::assets {

struct AssetWriteResult {
    bool ok = false;
    QString error;       // names the file and what went wrong
    QStringList written; // paths relative to the folder, in the order written
};

// Writes every picture and music file of the demo story into folder/gra and folder/bgm
// (creating them): title.bmp, end.bmp, bg1..bg6.bmp, ch1..ch4.bmp with ch1s..ch4s.bmp,
// yazirus1..4.bmp, amikake.bmp; bgm1..bgm5.mid and short.mid. Each file is replaced whole or
// not at all. Pictures are 24-bit BMP. Needs a QGuiApplication.
AssetWriteResult writeDemoAssets(const QString& folder);

} // namespace kest::assets
