// Reading the table and memo header fields through a file handle.
#include "tavolix/table_header.h"

#include <string>

#include "tavolix/byte_codecs.h"

namespace tavolix {

namespace {

// The field's bytes as they are; none when the file does not reach it.
rt::Value read_at(files::Handle h, int64_t offset, size_t count) {
    if (files::fseek(h, offset) != offset) return rt::Value(rt::Binary{});
    return rt::Value(rt::Binary{files::fread(h, count)});
}

}  // namespace

DbfHeader read_dbf_header(files::Handle h) {
    DbfHeader d;
    d.file_len = files::flength(h);
    d.rec_no = int64_t(byte2dez(read_at(h, kCountOffset, 4)));
    d.kopf = int64_t(byte2dez(read_at(h, 8, 2))) + 1;
    d.reclen = int64_t(byte2dez(read_at(h, 10, 2)));
    return d;
}

MemoHeader read_memo_header(files::Handle h) {
    MemoHeader m;
    m.file_len = files::flength(h);
    m.frei = int64_t(ibyte2dez(read_at(h, 0, 4)));
    m.block = int64_t(ibyte2dez(read_at(h, 6, 2)));
    return m;
}

}  // namespace tavolix
