// The match rules, on the same search as the dictionary scan.
#include "core/dictionary/match_functions.h"

#include "core/dictionary/keyword_finder.h"

bool ContainsExactCase(std::string_view Text, std::string_view SubText)
{
    return KeywordFinder(SubText, false).Find(Text) != KeywordFinder::npos;
}

bool ContainsIgnoringCase(std::string_view Text, std::string_view SubText)
{
    return KeywordFinder(SubText, true).Find(Text) != KeywordFinder::npos;
}
