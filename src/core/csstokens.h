#pragma once

#include <QString>
#include <QVarLengthArray>
#include <QStringView>


namespace core {

// The tokens of CSS Syntax that a colour value can hold; anything else is a
// Delim (one character) for the reader to refuse. Escapes in names are read
// as CSS Syntax reads them (r\67 b( is the function rgb); strings are not: a
// quote is a Delim, and so is a backslash before a line break.
struct CssToken
{
    enum Kind {
        Ident,      // text: the name
        Function,   // text: the name, without its "("
        Hash,       // text: what follows "#"
        Number,     // value
        Percentage, // value, in percent
        Dimension,  // value; unit: the unit's name
        Comma,
        Slash,
        Colon,
        Semicolon,
        OpenParen,
        CloseParen,
        Delim,
    };
    Kind kind = Delim;
    QStringView text;   // as above, escapes read; else the characters of the token
    QStringView unit;   // Dimension only
    QStringView source; // every character of the token as written
    double value = 0;   // finite: a number too large for a double is the largest one
};

// A colour has a dozen tokens or so: those stay off the heap.
using CssTokens = QVarLengthArray<CssToken, 24>;

// The text's tokens in order, comments and white space left out; false and a
// message when a comment is left open. Linear in the text's length. Names
// written with escapes are kept in *names, which must outlive the tokens and
// is left empty when there are none.
bool TokenizeCss(QStringView text, CssTokens &tokens, QString *error, QString *names);

} // namespace core
