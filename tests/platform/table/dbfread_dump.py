# Prints every live record of a table as JSON, as python3-dbfread reads it:
# bytes as {"hex": ...}, dates and date-times in ISO form, currency as text.
import datetime
import decimal
import json
import sys

from dbfread import DBF


def plain(v):
    if isinstance(v, (bytes, bytearray)):
        return {"hex": bytes(v).hex()}
    if isinstance(v, (datetime.datetime, datetime.date)):
        return v.isoformat()
    if isinstance(v, decimal.Decimal):
        return str(v)
    return v


table = DBF(sys.argv[1], load=True, char_decode_errors="strict")
print(json.dumps({"deleted": len(table.deleted),
                  "records": [{k: plain(v) for k, v in r.items()} for r in table.records]},
                 ensure_ascii=False))
