/*
 * Turns the core's file faults into translated sentences. Each FileFault becomes one phrase. A
 * FileResult joins its faults with a translated separator and, when it names a file, puts the file
 * path in native form in front. A result with no faults falls back to its plain error text.
 */
#include "platform/FileMessages.h"

#include "platform/QtText.h"

#include <QCoreApplication>
#include <QDir>

namespace kest {

namespace {

// Holds the texts under the FileMessages translation context, so tr() finds them in the
// translation files.
class FileMessages {
    Q_DECLARE_TR_FUNCTIONS(FileMessages)
public:
    static QString of(const FileFault& fault) {
        using Kind = FileFault::Kind;
        const QString reason = toQString(fault.reason);
        const auto count = static_cast<qulonglong>(fault.count);
        const auto expected = static_cast<qulonglong>(fault.expected);
        switch (fault.kind) {
        case Kind::CannotOpenForReading:
            return tr("cannot open for reading: %1").arg(reason);
        case Kind::CannotOpenForWriting:
            return tr("cannot open for writing: %1").arg(reason);
        case Kind::CannotWrite:
            return tr("cannot write: %1").arg(reason);
        case Kind::CannotReplace:
            return tr("cannot replace the file: %1").arg(reason);
        case Kind::CannotMakeFolder:
            return tr("cannot create the folder %1").arg(QDir::toNativeSeparators(reason));
        case Kind::ShortTable:
            return tr("file is %1 bytes, expected %2; read the first %3 bytes, the rest of the "
                      "tables is unchanged")
                .arg(count)
                .arg(expected)
                .arg(static_cast<qulonglong>(fault.used));
        case Kind::LongTable:
            // Expected appears twice because the file held more bytes than the table needs, so
            // exactly the expected count was read.
            return tr("file is %1 bytes, expected %2; read the first %2, the rest is ignored")
                .arg(count)
                .arg(expected);
        case Kind::ShortText:
            return tr("file has %1 lines, expected %2; read the first %1, the rest is unchanged")
                .arg(count)
                .arg(expected);
        case Kind::LongText:
            return tr("file has more than %1 lines; read the first %1, the rest is ignored")
                .arg(expected);
        case Kind::Undecodable:
            // Here count carries the line number, not a total.
            return tr("line %1 holds bytes that are not code page 932, read as U+FFFD").arg(count);
        }
        return {};
    }
    static QString separator() { return tr("; ", "between two faults of one file"); }
    static QString named(const QString& file, const QString& faults) {
        return tr("%1: %2", "a file, then what is wrong with it").arg(file, faults);
    }
};

} // namespace

QString fileMessage(const FileFault& fault) {
    return FileMessages::of(fault);
}

QString fileMessage(const FileResult& result) {
    // With no structured faults, only the error words remain; they are shown as given,
    // untranslated.
    if (result.faults.empty())
        return toQString(result.error);
    QStringList faults;
    for (const FileFault& fault : result.faults)
        faults.append(fileMessage(fault));
    const QString joined = faults.join(FileMessages::separator());
    // For example, two faults of one file read in English as "path: first fault; second fault".
    return result.file.empty()
               ? joined
               : FileMessages::named(QDir::toNativeSeparators(toQString(result.file)), joined);
}

} // namespace kest
