// Lexer: splits an expression text into tokens.
//
// Texts are delimited by "…", '…' or […] ([ opens a text only where an operand
// may start; after a name or a closing bracket it opens a subscript). Dotted
// words (.T. .F. .Y. .N. .NULL. .AND. .OR. .NOT.) are read as one token, in any
// case. Date literals {…} are read here into their value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace expr {

enum class Token {
    End,
    Number,    // value holds it, with the decimals as written
    Currency,  // $12.50
    Text,
    Date,     // {^…} or {}: value holds the date or date-time
    Logical,  // .T. .F. .Y. .N.
    Null,     // .NULL.
    Name,     // text holds it as written
    And,
    Or,
    Not,  // NOT .NOT. !
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Power,  // ** ^
    Equal,
    Identical,
    NotEqual,  // <> != #
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Dollar,
    LeftParen,
    RightParen,
    LeftBracket,
    RightBracket,
    Comma,
    Dot,
    Arrow,  // ->
};

struct Lexeme {
    Token token = Token::End;
    std::string text;  // names as written; texts without their delimiters
    rt::Value value;
    size_t position = 0;  // 0-based byte offset in the expression
};

// The tokens of text, ending with Token::End. Throws Failure (syntax error) on
// an unterminated text, a malformed date literal or a character that starts no token.
std::vector<Lexeme> tokenize(std::string_view text);

}  // namespace expr
