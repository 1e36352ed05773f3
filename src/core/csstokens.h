#pragma once

#include <QString>
#include <QVarLengthArray>
#include <QStringView>


namespace core {

// The tokens of CSS Syntax that a colour value can hold; anything else is a
// Delim (one character) for the reader to refuse. Escapes and strings are not
// read: a backslash or a quote is a Delim.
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
    QStringView text;   // as above, else the characters of the token
    QStringView unit;   // Dimension only
    QStringView source; // every character of the token as written
    double value = 0;   // finite: a number too large for a double is the largest one
};

// A colour has a dozen tokens or so: those stay off the heap.
using CssTokens = QVarLengthArray<CssToken, 24>;

// The text's tokens in order, comments and white space left out; false and a
// message when a comment is left open. Linear in the text's length.
bool TokenizeCss(QStringView text, CssTokens &tokens, QString *error);

} // namespace core
