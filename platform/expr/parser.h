// Parser: tokens to a syntax tree, with the language's operator precedence.
//
// From the loosest binding: OR; AND; NOT; the comparisons = == <> < > <= >= and
// $ (all one level, left to right); + and -; * / %; the signs; ** and ^ (left
// to right); then operands: literals, names, calls and parenthesised expressions.
#pragma once

#include <string_view>
#include <vector>

#include "platform/expr/syntax_tree.h"

namespace expr {

// Throws Failure: syntax error 10, or 11 for a library function called with
// too few or too many arguments.
NodePtr parse_tree(std::string_view text);
// One expression of a list, and whether it is a variable's name alone (name or
// m.name, not in parentheses).
struct ListItem {
    NodePtr node;
    bool name_alone = false;
};

// A list of expressions separated by commas, as a WITH clause holds; empty text
// gives none.
std::vector<ListItem> parse_list(std::string_view text);

}  // namespace expr
