#pragma once
// Deinflection: the dictionary forms an inflected word may come from, by the rules of
// deinflection_rules.txt applied again and again (食べさせられなかった -> 食べる,
// "causative passive negative past").

#include "core/search/word_classes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Deinflected {
    /// The form (EUC-JP) and the classes a record must hold it with.
    std::string form;
    WordClasses classes = AnyWordClass;
    /// What the endings taken off meant, from the dictionary form outwards:
    /// "causative", "passive", "negative", "past".
    std::vector<std::string_view> reasons;
    /// How many rules led to the form.
    std::size_t steps = 0;
};

/// Every form word (EUC-JP) deinflects to, nearest first (fewest rules), the word
/// itself not among them. A form reached twice with the same classes is kept once,
/// with the reasons of the first way to it.
std::vector<Deinflected> Deinflect(std::string_view word);

/// The reasons as one text: "causative passive negative past".
std::string ReasonText(std::span<const std::string_view> reasons);

/// Every class some rule gives: the classes whose words the rules lead back to.
WordClasses DeinflectedClasses();
