// Made CaseFolds.inc once, from the simple case folding of Qt 6.4.2: the
// UTF-16 characters that fold to another. The build never runs it: the table
// in the source is how the LIKE patterns and the collation ESLIKE fold case,
// whatever Qt the build machine has. Run on the same Qt it writes that table
// again, byte for byte.
//
//   make_case_folds <output file>
#include <QChar>
#include <QtGlobal>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// The case folding of texts for LIKE and the collation ESLIKE: every\n"
                 "// UTF-16 character that folds to another, in code order, as\n"
                 "// {code, folded}. Made once by make_case_folds from the Unicode data of\n"
                 "// Qt %s and kept as it is: the indexes in the order ESLIKE of every\n"
                 "// station's files are ordered by it, and a changed line would make them\n"
                 "// disagree with their tables.\n",
                 qVersion());
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        const char16_t folded = QChar(char16_t(code)).toCaseFolded().unicode();
        if (folded != code)
            std::fprintf(out, "{0x%X, 0x%X},\n", unsigned(code), unsigned(folded));
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
