// The three files read one after the other on one worker; what it read is handed to
// the window's thread whole, as one queued call, and only then seen.
#include "gui/kanji_sources.h"

#include "core/app/kanji_files.h"

#include <QMetaObject>

struct KanjiSources::Loaded {
    KanjiDictionary dictionary;
    RadicalTable radicals;
    std::unique_ptr<const HandwritingRecognizer> recognizer;
    QStringList problems;
};

namespace {

// file read by read, or the reason it could not be, with the package that brings it.
template <typename Read> void Take(KanjiData data, QStringList& problems, Read read)
{
    const std::string file = KanjiDataFile(data);
    try {
        read(file);
    } catch (const std::exception& e) {
        problems << QStringLiteral("%1 Install the package %2.")
                        .arg(QString::fromStdString(e.what()),
                            QString::fromUtf8(
                                SourceOf(data).packages.data(), static_cast<qsizetype>(SourceOf(data).packages.size())));
    }
}

} // namespace

KanjiSources::KanjiSources(QObject* parent) : QObject(parent) {}

KanjiSources::~KanjiSources()
{
    if (FWorker.joinable()) FWorker.join();
}

void KanjiSources::Request()
{
    if (FWorker.joinable() || FLoaded) return;
    FWorker = std::thread([this] {
        auto loaded = std::make_shared<Loaded>();
        Take(KanjiData::Dictionary, loaded->problems,
            [&](const std::string& file) { loaded->dictionary = KanjiDictionary::Load(file); });
        Take(
            KanjiData::Radicals, loaded->problems, [&](const std::string& file) { loaded->radicals = RadicalTable::Load(file); });
        Take(KanjiData::Handwriting, loaded->problems,
            [&](const std::string& file) { loaded->recognizer = std::make_unique<const HandwritingRecognizer>(file); });
        // Dropped unseen when the sources are gone before the window's thread runs it.
        QMetaObject::invokeMethod(
            this,
            [this, loaded = std::shared_ptr<const Loaded>(std::move(loaded))] {
                FLoaded = loaded;
                emit Ready();
            },
            Qt::QueuedConnection);
    });
}

const KanjiDictionary& KanjiSources::Dictionary() const
{
    static const KanjiDictionary none;
    return FLoaded ? FLoaded->dictionary : none;
}

const RadicalTable& KanjiSources::Radicals() const
{
    static const RadicalTable none;
    return FLoaded ? FLoaded->radicals : none;
}

const HandwritingRecognizer* KanjiSources::Recognizer() const { return FLoaded ? FLoaded->recognizer.get() : nullptr; }

QStringList KanjiSources::Problems() const { return FLoaded ? FLoaded->problems : QStringList(); }
