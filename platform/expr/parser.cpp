// Parser: recursive descent over the lexer's tokens.
#include "platform/expr/parser.h"

#include <utility>

#include "platform/expr/failure.h"
#include "platform/expr/function_library.h"
#include "platform/expr/lexer.h"
#include "platform/runtime/case_blind.h"

namespace expr {

namespace {

// Deeper nesting than this is refused, so that evaluation cannot exhaust the stack.
constexpr int kMaxDepth = 200;

// Each method from disjunction down to operand handles one level of precedence and calls the next
// tighter level for its operands. pos_ only moves forward, so a method must decide by peek before
// it takes a token.
class Parser {
public:
    explicit Parser(std::vector<Lexeme> tokens) : tokens_(std::move(tokens)) {}

    NodePtr whole() {
        NodePtr n = disjunction();
        // Each level stops at the first token it cannot use, so without this check "1 2" would be
        // accepted as 1.
        if (peek() != Token::End) syntax_error("unexpected token");
        return n;
    }

    std::vector<ListItem> list() {
        std::vector<ListItem> items;
        // Only a wholly empty text gives no items; a gap between commas, as in "a,,b", still fails
        // in operand.
        if (peek() == Token::End) return items;
        do {
            const size_t first = pos_;
            NodePtr n = disjunction();
            // Parentheses leave no trace in the tree, so the tokens taken tell the forms apart: x
            // takes 1 and (x) takes 3, m.x takes 3 and (m.x) takes 5.
            const size_t taken = pos_ - first;
            const bool alone = (n->kind == Node::Kind::Name && taken == 1) ||
                               (n->kind == Node::Kind::Variable && taken == 3);
            items.push_back({std::move(n), alone});
        } while (accept(Token::Comma));
        if (peek() != Token::End) syntax_error("unexpected token");
        return items;
    }

private:
    // Counts one level of recursion for as long as the guard lives, so that every way out of the
    // method, a throw included, lowers depth_ again.
    struct Depth {
        explicit Depth(int& d) : d_(d) {
            if (++d_ > kMaxDepth) fail(rt::kErrSyntax, {}, "Expression is too complex.");
        }
        ~Depth() { --d_; }
        int& d_;
    };

    [[noreturn]] static void syntax_error(const char* why) {
        fail(rt::kErrSyntax, {}, std::string("Syntax error: ") + why + ".");
    }

    // Past the last token this reports End, so looking two tokens ahead needs no check of the
    // length.
    Token peek(size_t ahead = 0) const {
        const size_t i = pos_ + ahead;
        return i < tokens_.size() ? tokens_[i].token : Token::End;
    }
    // There is no bounds check, so call it only after peek has shown a token to take. The
    // reference allows the value to be moved out, since the parser does not return to that token.
    Lexeme& take() { return tokens_[pos_++]; }
    bool accept(Token t) {
        if (peek() != t) return false;
        ++pos_;
        return true;
    }
    void expect(Token t, const char* why) {
        if (!accept(t)) syntax_error(why);
    }

    static NodePtr node(Node::Kind kind, Op op, std::vector<NodePtr> args) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->op = op;
        n->args = std::move(args);
        return n;
    }
    // The operands are pushed one by one because an initializer list would have to copy them, and
    // a NodePtr can only be moved.
    static NodePtr binary(Op op, NodePtr a, NodePtr b) {
        std::vector<NodePtr> args;
        args.push_back(std::move(a));
        args.push_back(std::move(b));
        return node(Node::Kind::Binary, op, std::move(args));
    }
    static NodePtr unary(Op op, NodePtr a) {
        std::vector<NodePtr> args;
        args.push_back(std::move(a));
        return node(Node::Kind::Unary, op, std::move(args));
    }

    // The start of every complete expression, which is why arguments, subscripts and parentheses
    // come back to it and may hold any operator.
    NodePtr disjunction() {
        Depth d(depth_);
        NodePtr n = conjunction();
        while (accept(Token::Or)) n = binary(Op::Or, std::move(n), conjunction());
        return n;
    }

    NodePtr conjunction() {
        NodePtr n = negation();
        while (accept(Token::And)) n = binary(Op::And, std::move(n), negation());
        return n;
    }

    // Standing above comparison, NOT a = b negates the whole comparison. The right side of a
    // comparison cannot begin with NOT, because sum and the levels below it do not know that
    // token.
    NodePtr negation() {
        if (accept(Token::Not)) {
            Depth d(depth_);
            return unary(Op::Not, negation());
        }
        return comparison();
    }

    // Sets op only when it returns true, so the caller must not read op after false.
    static bool comparison_op(Token t, Op& op) {
        switch (t) {
            case Token::Equal:
                op = Op::Equal;
                return true;
            case Token::Identical:
                op = Op::Identical;
                return true;
            case Token::NotEqual:
                op = Op::NotEqual;
                return true;
            case Token::Less:
                op = Op::Less;
                return true;
            case Token::Greater:
                op = Op::Greater;
                return true;
            case Token::LessEqual:
                op = Op::LessEqual;
                return true;
            case Token::GreaterEqual:
                op = Op::GreaterEqual;
                return true;
            case Token::Dollar:
                op = Op::Contains;
                return true;
            default:
                return false;
        }
    }

    NodePtr comparison() {
        NodePtr n = sum();
        Op op;
        // Chains group to the left: a < b = c compares the logical result of a < b with c.
        while (comparison_op(peek(), op)) {
            ++pos_;
            n = binary(op, std::move(n), sum());
        }
        return n;
    }

    NodePtr sum() {
        NodePtr n = product();
        while (peek() == Token::Plus || peek() == Token::Minus) {
            const Op op = take().token == Token::Plus ? Op::Add : Op::Subtract;
            // The tree so far becomes the left operand, so 10 - 4 - 3 is (10 - 4) - 3 = 3.
            n = binary(op, std::move(n), product());
        }
        return n;
    }

    NodePtr product() {
        NodePtr n = signed_operand();
        while (peek() == Token::Star || peek() == Token::Slash || peek() == Token::Percent) {
            const Token t = take().token;
            const Op op = t == Token::Star    ? Op::Multiply
                          : t == Token::Slash ? Op::Divide
                                              : Op::Modulo;
            n = binary(op, std::move(n), signed_operand());
        }
        return n;
    }

    // The sign binds looser than the power, so -2 ** 2 is -(2 ** 2) = -4. As product calls this
    // for both sides, 2 * -3 needs no parentheses.
    NodePtr signed_operand() {
        if (peek() == Token::Minus || peek() == Token::Plus) {
            Depth d(depth_);
            const Op op = take().token == Token::Minus ? Op::Negate : Op::Plus;
            return unary(op, signed_operand());
        }
        return power();
    }

    // Powers group to the left: 2 ** 3 ** 2 is (2 ** 3) ** 2 = 64, not 2 ** 9.
    NodePtr power() {
        NodePtr n = operand();
        while (accept(Token::Power)) n = binary(Op::Power, std::move(n), exponent());
        return n;
    }

    // Lets an exponent carry its own sign, as in 2 ** -1. It ends in operand and not in power, so
    // that 2 ** -1 ** 2 stays (2 ** -1) ** 2 = 0.25.
    NodePtr exponent() {
        if (peek() == Token::Minus || peek() == Token::Plus) {
            Depth d(depth_);
            const Op op = take().token == Token::Minus ? Op::Negate : Op::Plus;
            return unary(op, exponent());
        }
        return operand();
    }

    // The opening bracket must already be taken; the closing one is taken here. An empty pair
    // gives no arguments, while a trailing comma fails for want of an operand.
    std::vector<NodePtr> arguments(Token close) {
        std::vector<NodePtr> args;
        if (accept(close)) return args;
        do {
            args.push_back(disjunction());
        } while (accept(Token::Comma));
        expect(close, "a closing bracket is missing");
        return args;
    }

    NodePtr operand() {
        // A parenthesised expression passes this guard and the one in disjunction, so each pair
        // costs two levels: a name inside 99 pairs reaches depth 200 and one pair more is refused.
        Depth d(depth_);
        switch (peek()) {
            case Token::Number:
            case Token::Currency:
            case Token::Text:
            case Token::Date:
            case Token::Logical: {
                auto n = std::make_unique<Node>();
                // The node keeps the kind it is created with and only receives the value. A
                // literal does not go through members, so a point after it is left over as an
                // unexpected token.
                n->value = std::move(take().value);
                return n;
            }
            case Token::Null:
                ++pos_;
                // A node whose value was never set stands for .NULL.
                return std::make_unique<Node>();
            case Token::LeftParen: {
                ++pos_;
                NodePtr n = disjunction();
                expect(Token::RightParen, "a closing parenthesis is missing");
                // A parenthesised expression can be the object of a member or a method, as in
                // (x).name.
                return members(std::move(n));
            }
            case Token::Name:
                return members(name());
            default:
                syntax_error("an operand is missing");
        }
    }

    std::string member_name() {
        if (peek() != Token::Name) syntax_error("a name must follow the point");
        return take().text;
    }

    // A name and what directly qualifies it: m.var, alias->field, alias.field,
    // name(args), name[args].
    NodePtr name() {
        auto n = std::make_unique<Node>();
        n->name = take().text;
        if (peek() == Token::Arrow) {
            ++pos_;
            n->kind = Node::Kind::AliasField;
            // The first word has to move to alias before name is overwritten with the field.
            n->alias = std::move(n->name);
            n->name = member_name();
        } else if (peek() == Token::Dot && peek(1) == Token::Name && peek(2) != Token::LeftParen) {
            // Only a second name without a parenthesis is taken here. For x.f( the first name
            // stays a plain Name, and members then makes it the object of the method call.
            ++pos_;
            const bool memvar = rt::same_name(n->name, "m");
            n->kind = memvar ? Node::Kind::Variable : Node::Kind::Qualified;
            n->alias = memvar ? std::string() : std::move(n->name);
            n->name = take().text;
        } else if (accept(Token::LeftParen)) {
            n->args = arguments(Token::RightParen);
            bind_call(*n);
        } else if (accept(Token::LeftBracket)) {
            n->kind = Node::Kind::Subscript;
            n->args = arguments(Token::RightBracket);
            if (n->args.empty()) syntax_error("a subscript is missing");
        } else {
            n->kind = Node::Kind::Name;
        }
        return n;
    }

    // A name the library does not know is no error here: builtin stays null and the arguments go
    // unchecked. The node may then be a procedure or an array element in parentheses, which the
    // script's assign accepts as a target.
    static void bind_call(Node& n) {
        n.kind = Node::Kind::Call;
        const int count = static_cast<int>(n.args.size());
        // IIF gets a node kind of its own, so its argument count is checked here and no library
        // entry is looked up.
        if (rt::same_name(n.name, "iif")) {
            n.kind = Node::Kind::Iif;
            if (count != 3) fail(rt::kErrInvalidArgument, "IIF");
            return;
        }
        n.builtin = find_builtin(n.name);
        if (n.builtin && (count < n.builtin->min_args || count > n.builtin->max_args))
            fail(rt::kErrInvalidArgument, std::string(n.builtin->name));
    }

    // .member, .method(args) and a property's [subscripts] after an operand.
    NodePtr members(NodePtr n) {
        for (;;) {
            // Only a property can take subscripts here; those of a plain name were read in name.
            // An Element is no property, so a second bracket right after the first is not taken.
            const bool property = n->kind == Node::Kind::Member || n->kind == Node::Kind::Qualified;
            if (property && accept(Token::LeftBracket)) {
                n = element(std::move(n));
                continue;
            }
            if (!accept(Token::Dot)) return n;
            std::vector<NodePtr> args;
            // The object is args[0] and the method's own arguments start at args[1]. Each round
            // wraps the tree once more, so in a.b(1).c the call of b is the object of c.
            args.push_back(std::move(n));
            auto m = std::make_unique<Node>();
            m->name = member_name();
            m->kind = Node::Kind::Member;
            if (accept(Token::LeftParen)) {
                m->kind = Node::Kind::MethodCall;
                for (NodePtr& a : arguments(Token::RightParen)) args.push_back(std::move(a));
            }
            m->args = std::move(args);
            n = std::move(m);
        }
    }

    // The property becomes args[0] and the subscripts follow it, an order that assign in the
    // script relies on. Its name is copied first, because the move empties property.
    NodePtr element(NodePtr property) {
        auto e = std::make_unique<Node>();
        e->kind = Node::Kind::Element;
        e->name = property->name;
        e->args.push_back(std::move(property));
        for (NodePtr& a : arguments(Token::RightBracket)) e->args.push_back(std::move(a));
        // One argument is the property alone, so the brackets were empty.
        if (e->args.size() == 1) syntax_error("a subscript is missing");
        return e;
    }

    std::vector<Lexeme> tokens_;
    size_t pos_ = 0;
    // Shared by all Depth guards on the current path of recursion.
    int depth_ = 0;
};

}  // namespace

NodePtr parse_tree(std::string_view text) {
    return Parser(tokenize(text)).whole();
}

std::vector<ListItem> parse_list(std::string_view text) {
    return Parser(tokenize(text)).list();
}

}  // namespace expr
