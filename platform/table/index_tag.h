// One tag of an open index in memory: its name and header facts, its key and
// FOR expressions parsed once, the key type and encoding, and its order.
//
// A tag computes the entry of a record from the record's bytes. It cannot
// when its collation is not the machine order (its keys are collation weights
// this engine does not make) or when its expressions do not evaluate on the
// table (a field missing); such a tag is read in file order and every change
// that needs its keys is refused, naming the reason.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/table/cdx_tag_header.h"
#include "platform/table/index_key.h"
#include "platform/table/index_order.h"
#include "platform/table/record_environment.h"
#include "platform/table/table_errors.h"

namespace table {

class IndexTag {
public:
    // A tag read from a file; the expressions are tried on the blank record
    // for the key type. Its entries follow with load().
    IndexTag(std::string name, TagHeader header, RecordEnvironment& env, const std::string& blank);
    // The entries in file order.
    void load(std::vector<IndexEntry> entries);
    // The order as built from the records.
    void keep(IndexOrder order);
    // Whether the entries are in memory: a tag of a compact file is read
    // when first needed.
    bool loaded() const { return loaded_; }
    // A new tag; 10 for an expression that does not parse, 9 for a key of no
    // index type, 112 for a key too long; the key type from the sample record.
    static Result<std::unique_ptr<IndexTag>> create(std::string name, TagHeader header,
                                                    RecordEnvironment& env,
                                                    const std::string& sample);

    const std::string& name() const { return name_; }
    const TagHeader& header() const { return header_; }
    // Where the header lies in its file.
    uint32_t header_offset() const { return header_offset_; }
    void set_header_offset(uint32_t offset) { header_offset_ = offset; }
    KeyType key_type() const { return type_; }
    char pad() const { return pad_byte(type_); }
    // Empty when keys can be computed, else why not.
    const std::string& problem() const { return problem_; }
    bool computable() const { return problem_.empty(); }
    // The expressions evaluate (the keys they give are machine keys).
    bool evaluable() const { return key_.has_value(); }

    IndexOrder& order() { return order_; }
    const IndexOrder& order() const { return order_; }

    // The record's machine-order entry; nullopt when the FOR expression leaves
    // it out (unless with_for is false). The environment must hold the record.
    Result<std::optional<IndexEntry>> entry_of(RecordEnvironment& env, uint32_t recno,
                                               bool with_for = true) const;
    // The key bytes a sought value gives: the whole key for the non-character
    // types, the value's bytes cut to the key length for character keys.
    Result<std::string> sought_key(const rt::Value& v, const rt::CodePage& page) const;
    // A refusal naming this tag and why its keys cannot be computed.
    rt::Fault refusal() const;
    // The bytes of record that alone give its entry, when the key is one
    // field held whole in the record and no FOR expression leaves records
    // out: records alike there have the same entry.
    std::optional<std::string_view> deciding_bytes(std::string_view record) const;

private:
    IndexTag() = default;
    // Parses the expressions and learns, from the record the environment
    // holds, the key type, its natural length and whether it is a nullable
    // field's; the fault names what failed.
    std::optional<rt::Fault> prepare(RecordEnvironment& env);

    std::string name_;
    TagHeader header_;
    uint32_t header_offset_ = 0;
    std::optional<expr::Expression> key_, for_;
    KeyType type_ = KeyType::Character;
    bool nullable_ = false;          // keyed on a nullable field: one leading null byte
    std::optional<Field> deciding_;  // the field whose bytes alone give the entry
    size_t natural_length_ = 0;
    std::string problem_;
    IndexOrder order_;
    bool loaded_ = false;
};

}  // namespace table
