// The result lines on standard output.
#include "tools/quillmere-lookup/result_printer.h"

#include "core/dictionary/result_lines.h"
#include "core/encoding/euc_codec.h"
#include "core/encoding/jeuc.h"
#include "tools/quillmere-lookup/output.h"

// A hit's line stays in EUC-JP until this point, so the output encoding is chosen once, after the
// whole line is built.
void ResultLinePrinter::Print(std::string_view euc) const { PrintLine(FRaw ? EucToSjis(euc) : EucToUtf8(euc)); }

void ResultLinePrinter::Take(const Hit& hit) { Print(ResultLine(hit, FKeyword)); }

void ResultLinePrinter::End(std::int32_t count)
{
    // Both closing lines bypass Print, so they go out unconverted whatever FRaw says.
    PrintLine(SeparatorLine());
    PrintLine(SummaryLine(count));
}
