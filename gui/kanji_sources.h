#pragma once
// The kanji data that the kanji panel and the kanji finder share: the kanji dictionary
// (KANJIDIC2, else KANJIDIC), RADKFILE and the handwriting model, read on a thread of
// its own the first time either asks, so that no file is read on the window's thread
// (KANJIDIC2 unpacks to 16 MB; a wrong file of a gigabyte is refused by its size).

#include "core/kanji/handwriting.h"
#include "core/kanji/kanji_dictionary.h"
#include "core/kanji/radical_table.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <thread>

class KanjiSources final : public QObject {
    Q_OBJECT

public:
    explicit KanjiSources(QObject* parent = nullptr);
    /// Waits for a reading under way.
    ~KanjiSources() override;

    /// Starts the reading the first time; Ready follows on the window's thread.
    void Request();
    bool IsReady() const { return FLoaded != nullptr; }

    /// Empty until ready, and when the file could not be read.
    const KanjiDictionary& Dictionary() const;
    const RadicalTable& Radicals() const;
    /// Null until ready, and when the model could not be opened.
    const HandwritingRecognizer* Recognizer() const;
    /// What could not be read, each said with the package that brings it.
    QStringList Problems() const;

signals:
    void Ready();

private:
    struct Loaded;
    std::thread FWorker;
    std::shared_ptr<const Loaded> FLoaded;
};
