// The parsed form of an expression: an immutable tree of nodes.
//
// A tree is built once by the parser and evaluated any number of times, so
// nothing in it changes during evaluation. Names are kept as written; function
// calls are bound to their library entry while parsing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/value.h"

namespace expr {

struct Builtin;

enum class Op {
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    Power,
    Negate,
    Plus,
    Equal,      // =  loose or exact by the exact setting
    Identical,  // == exact, trailing blanks count
    NotEqual,   // <> != #
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Contains,  // $
    And,
    Or,
    Not,
};

struct Node {
    enum class Kind {
        Literal,     // value
        Name,        // name: a field of the current area, else a variable
        Variable,    // name: m.name
        AliasField,  // alias->name
        Qualified,   // alias.name: a field of that alias, else a property of that variable
        Member,      // args[0].name
        MethodCall,  // args[0].name(args[1..])
        Call,        // name(args): library function (builtin), array element or procedure
        Subscript,   // name[args]: array element
        Element,     // args[0][args[1..]]: element of an array property (This.aItems[2])
        Iif,         // IIF(args[0], args[1], args[2]), only the chosen branch runs
        Unary,       // op args[0]
        Binary,      // args[0] op args[1]
    };
    Kind kind = Kind::Literal;
    Op op = Op::Add;
    rt::Value value;
    std::string name;
    std::string alias;
    const Builtin* builtin = nullptr;
    std::vector<std::unique_ptr<const Node>> args;
};

using NodePtr = std::unique_ptr<const Node>;

}  // namespace expr
