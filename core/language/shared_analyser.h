#pragma once
// The analyser of a process: opened at its first use, by whichever thread asks first,
// and kept until the process ends. A process that finds none does not look again:
// every sentence after the first is then cut the other way without a second try.

#include "core/language/japanese_analyser.h"

#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

class SharedAnalyser {
public:
    /// An analyser of the first of dictionaries that is installed, its settings file
    /// (where one must be written) under workFolder.
    SharedAnalyser(std::span<const AnalyserDictionary> dictionaries, std::string workFolder);
    ~SharedAnalyser();
    SharedAnalyser(const SharedAnalyser&) = delete;
    SharedAnalyser& operator=(const SharedAnalyser&) = delete;

    /// The analyser, opened at the first call; nothing when none is installed. Safe to
    /// call from several threads at once.
    const JapaneseAnalyser* Get() const;

private:
    std::vector<AnalyserDictionary> FDictionaries;
    std::string FWorkFolder;
    mutable std::once_flag FOpened;
    mutable std::unique_ptr<JapaneseAnalyser> FAnalyser;
};
