// One tag in memory: key computation and the refusal of tags it cannot serve.
#include "platform/table/index_tag.h"

#include <algorithm>

#include "platform/runtime/blanks.h"
#include "platform/table/record_bytes.h"

namespace table {

namespace {}  // namespace

// Turns records and sought values into key bytes with the tag's parsed expressions. The
// constructor and create() both place a record in the environment and run prepare(), which learns
// the key type, natural length and nullability that entry_of and sought_key rely on. A failed
// prepare() ends create(), while the constructor keeps the tag and puts the reason in problem_. A
// foreign collation or an unfit key length sets problem_ but keeps key_, so evaluable() can be
// true while computable() is false.
IndexTag::IndexTag(std::string name, TagHeader header, RecordEnvironment& env,
                   const std::string& blank)
    : name_(std::move(name)), header_(std::move(header)) {
    env.set_record(0, blank);
    if (auto f = prepare(env)) {
        // prepare() may fail after it has set key_, so it is reset here to make evaluable() false.
        key_.reset();
        problem_ = f->message;
    } else if (!header_.machine_collation()) {
        problem_ = "its collation " + header_.collation_name() + " is not the machine order";
    } else if (type_ != KeyType::Character &&
               header_.key_length != natural_length_ + (nullable_ ? 1 : 0))
        problem_ = "its key length " + std::to_string(header_.key_length) +
                   " does not fit the type of its key expression";
}

void IndexTag::load(std::vector<IndexEntry> entries) {
    // File order is ascending; a unique tag holds one record per key already.
    keep(IndexOrder(std::move(entries), false));
}

// Marks the tag loaded even when the order is empty, so a tag without entries is not read again
// from its file.
void IndexTag::keep(IndexOrder order) {
    order_ = std::move(order);
    loaded_ = true;
}

Result<std::unique_ptr<IndexTag>> IndexTag::create(std::string name, TagHeader header,
                                                   RecordEnvironment& env,
                                                   const std::string& sample) {
    // The default constructor is private, out of reach of std::make_unique, hence the plain new.
    std::unique_ptr<IndexTag> t(new IndexTag());
    t->name_ = std::move(name);
    t->header_ = std::move(header);
    env.set_record(0, sample);
    if (auto f = t->prepare(env)) return *f;
    // A nullable field's key has one byte ahead of the value: a natural length of 8 gives a key
    // length of 9.
    const size_t length = t->natural_length_ + (t->nullable_ ? 1 : 0);
    if (length == 0 || length > kMaxKeyLength)
        return fault(err::kInvalidArgument, t->header_.key_expression,
                     "The key of " + t->header_.key_expression + " is " + std::to_string(length) +
                         " bytes long; a key holds 1 to 240 bytes");
    t->header_.key_length = uint16_t(length);
    t->keep(IndexOrder({}, t->header_.unique()));
    return t;
}

// Parses both expressions, evaluates the key once and takes type and length from that value. The
// FOR expression is not evaluated here, so one that gives no logical value is found by entry_of.
std::optional<rt::Fault> IndexTag::prepare(RecordEnvironment& env) {
    auto failure = [&](const rt::Fault& e, const std::string& what) {
        rt::Fault f = e;
        f.message = what + " fails: " + e.message;
        return f;
    };
    auto key = expr::Expression::try_parse(header_.key_expression);
    if (auto* e = std::get_if<rt::Fault>(&key))
        return failure(*e, "its key expression " + header_.key_expression);
    key_.emplace(std::move(std::get<expr::Expression>(key)));
    if (!header_.for_expression.empty()) {
        auto f = expr::Expression::try_parse(header_.for_expression);
        if (auto* e = std::get_if<rt::Fault>(&f))
            return failure(*e, "its FOR expression " + header_.for_expression);
        for_.emplace(std::move(std::get<expr::Expression>(f)));
    }
    auto v = key_->try_evaluate(env);
    if (auto* e = std::get_if<rt::Fault>(&v))
        return failure(*e, "its key expression " + header_.key_expression);
    const rt::Value& value = std::get<rt::Value>(v);
    auto type = index_key::type_of(value);
    if (!type)
        return fault(err::kDataTypeMismatch, header_.key_expression,
                     "its key expression " + header_.key_expression + " gives no index type");
    type_ = *type;
    size_t text_bytes = 0;
    if (value.kind() == rt::Kind::Binary) {
        text_bytes = value.as_binary().bytes.size();
    } else if (value.kind() == rt::Kind::Text) {
        // The key length counts bytes in the table's code page. Text that cannot be encoded there
        // falls back to its own size.
        rt::Encoded e = env.page().encode(value.as_text());
        text_bytes = e.bytes ? e.bytes->size() : value.as_text().size();
    }
    natural_length_ = index_key::length_of(type_, text_bytes);
    // The whole expression, blanks trimmed, is looked up as a field name. A compound expression
    // matches no field, so nullable_ stays false and deciding_ empty even when it reads nullable
    // fields.
    const int field = env.header().find(std::string(rt::trim_blanks(header_.key_expression)));
    nullable_ = field >= 0 && env.header().fields[size_t(field)].nullable();
    if (field >= 0 && !for_) {
        // A value read from these bytes alone: no null flag, no length bit,
        // nothing in the memo file.
        const Field& f = env.header().fields[size_t(field)];
        if (!f.nullable() && !f.in_memo_file() && f.type != 'V' && f.type != 'Q') deciding_ = f;
    }
    return std::nullopt;
}

std::optional<std::string_view> IndexTag::deciding_bytes(std::string_view record) const {
    if (!deciding_) return std::nullopt;
    const std::string_view bytes = field_bytes(*deciding_, record);
    if (bytes.empty()) return std::nullopt;  // the field lies outside the record
    return bytes;
}

Result<std::optional<IndexEntry>> IndexTag::entry_of(RecordEnvironment& env, uint32_t recno,
                                                     bool with_for) const {
    // Asks for evaluable(), not computable(): a tag of another collation still gives machine-order
    // entries here, while sought_key refuses it.
    if (!evaluable()) return refusal();
    if (for_ && with_for) {
        auto in = for_->try_evaluate(env);
        if (auto* e = std::get_if<rt::Fault>(&in)) return *e;
        const rt::Value& v = std::get<rt::Value>(in);
        if (v.kind() != rt::Kind::Logical)
            return fault(err::kDataTypeMismatch, name_,
                         "The FOR expression of tag " + name_ + " does not give a logical value");
        // A null FOR result counts as false. The record is left out by an empty optional, not by a
        // fault.
        if (v.is_null() || !v.as_logical()) return std::optional<IndexEntry>();
    }
    auto value = key_->try_evaluate(env);
    if (auto* e = std::get_if<rt::Fault>(&value)) return *e;
    const rt::Value& v = std::get<rt::Value>(value);
    const size_t length = header_.key_length - (nullable_ ? 1 : 0);
    std::optional<std::string> key;
    // A null in a nullable field leaves key empty for index_key::nullable to encode; otherwise a
    // value that gives no key is a fault.
    if (!(nullable_ && v.is_null())) {
        key = index_key::of_value(v, type_, length, &env.page());
        if (!key)
            return fault(
                err::kDataTypeMismatch, name_,
                "The key of tag " + name_ + " cannot be made for record " + std::to_string(recno));
    }
    if (nullable_) key = index_key::nullable(std::move(key), length);
    return IndexEntry{std::move(*key), recno};
}

Result<std::string> IndexTag::sought_key(const rt::Value& v, const rt::CodePage& page) const {
    if (!computable()) return refusal();
    const size_t length = header_.key_length - (nullable_ ? 1 : 0);
    if (index_key::type_of(v) != type_)
        return fault(err::kDataTypeMismatch, {}, "Data type mismatch");
    // A character value may be shorter than the key: with a key length of 10, a 3-byte value gives
    // 3 bytes and a 15-byte value is cut to 10.
    size_t take = length;
    if (type_ == KeyType::Character) {
        if (v.kind() == rt::Kind::Binary) {
            take = std::min(length, v.as_binary().bytes.size());
        } else {
            rt::Encoded e = page.encode(v.as_text());
            if (!e.bytes) return fault(err::kDataTypeMismatch, {}, "Data type mismatch");
            take = std::min(length, e.bytes->size());
        }
    }
    auto key = index_key::of_value(v, type_, take, &page);
    if (!key) return fault(err::kDataTypeMismatch, {}, "Data type mismatch");
    // 0x80 goes ahead of the value for a nullable field, so 3 sought bytes become 4.
    return nullable_ ? char(0x80) + *key : *key;
}

rt::Fault IndexTag::refusal() const {
    return fault(err::kIndexMismatch, name_,
                 "Tag " + name_ + " cannot be kept current: " + problem_);
}

}  // namespace table
