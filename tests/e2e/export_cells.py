#!/usr/bin/env python3
"""The log fixture of export_test.sh and the check of what LibreOffice read from an export.

  export_cells.py log FILE               writes the scrambled fixture log
  export_cells.py check KIND FODS [...]  KIND xlsx or csv; each FODS is LibreOffice's flat file of
                                         one export; checks every cell's type and value and prints
                                         the rows' dates in order (one line per file)
"""
import sys
import xml.etree.ElementTree as ET

KEY = 0x15  # the program's scramble byte

# Captions a class member can put into the log, each on its own day (the day identifies the row).
LINES = [
    ("14.12.24 10:05:33 50 ok   3 falsch   94% 12,34 sec  einfache Plus-Aufgaben - gestartet im Anfänger-Level",
     "2024-12-14", "10:05:33", "einfache Plus-Aufgaben", "Anfänger", 50, 3, 94, 12.34, "1"),
    ("15.12.24 08:00:01  0 ok   1 falsch    0%  3,00 sec  =1+2 - gestartet im Profi-Level",
     "2024-12-15", "08:00:01", "=1+2", "Profi", 0, 1, 0, 3.0, "6"),
    ('16.12.24 09:00:00 10 ok   0 falsch  100%  2,50 sec  =HYPERLINK("http://example.org";"x") - gestartet im Profi-Level',
     "2024-12-16", "09:00:00", '=HYPERLINK("http://example.org";"x")', "Profi", 10, 0, 100, 2.5, "1+"),
    ("17.12.24 23:59:59  9 ok   1 falsch   90%  0,05 sec  @SUM(A1)",
     "2024-12-17", "23:59:59", "@SUM(A1)", "", 9, 1, 90, 0.05, "2+"),
    ("18.12.24 00:00:00  5 ok   1 falsch   83% 99,99 sec  +49 - gestartet im Experten-Level",
     "2024-12-18", "00:00:00", "+49", "Experte", 5, 1, 83, 99.99, "3+"),
    ("19.12.24 12:00:00 27 ok   5 falsch   84%  7,10 sec  -3;=4 - gestartet im Fortgeschrittenen-Level",
     "2024-12-19", "12:00:00", "-3;=4", "Fortgeschrittener", 27, 5, 84, 7.1, "2-"),
    ("20.12.24 12:00:00 16 ok   9 falsch   64%  7,10 sec  Runden - gestartet im Profi-Level",
     "2024-12-20", "12:00:00", "Runden", "Profi", 16, 9, 64, 7.1, "4+"),
]
HEADINGS = ["Datum", "Uhrzeit", "Übung", "Level", "Richtige", "Falsche", "Prozent", "Bedenkzeit (s)", "Note"]

NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def attr(cell, ns, name):
    return cell.get("{%s}%s" % (NS[ns], name))


def rows_of(fods):
    """Each row as a list of (type, value, formula); value: the typed value, or the text."""
    rows = []
    for row in ET.parse(fods).iter("{%s}table-row" % NS["table"]):
        cells = []
        for cell in row.findall("table:table-cell", NS):
            kind = attr(cell, "office", "value-type")
            value = {
                "float": attr(cell, "office", "value"),
                "percentage": attr(cell, "office", "value"),
                "date": attr(cell, "office", "date-value"),
                "time": attr(cell, "office", "time-value"),
            }.get(kind, "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS)))
            repeat = int(attr(cell, "table", "number-columns-repeated") or 1)
            cells += [(kind, value, attr(cell, "table", "formula"))] * min(repeat, 20)
        while cells and cells[-1][0] is None:
            cells.pop()
        if cells:
            rows.append(cells)
    return rows


def expected_text(kind, text):
    # The CSV's guard: an apostrophe before a text a spreadsheet would take for a formula.
    return "'" + text if kind == "csv" and text[:1] in ("=", "+", "-", "@", "\t", "\r") else text


def time_value(hms):
    h, m, s = hms.split(":")
    return "PT%sH%sM%sS" % (h, m, s)


def check(kind, fods):
    problems = []
    rows = rows_of(fods)
    heading = [c[1] for c in rows[0]] if rows else []
    if heading != HEADINGS:
        problems.append("headings %r" % heading)
    by_date = {line[1]: line for line in LINES}
    order = []
    for cells in rows[1:]:
        if len(cells) != 9 or cells[0][0] != "date":
            problems.append("row %r" % (cells,))
            continue
        date = cells[0][1][:10]
        order.append(date)
        _, _, hms, exercise, level, right, wrong, share, think, grade = by_date.pop(date, (None,) * 10)
        if exercise is None:
            problems.append("a row of an unknown day %s" % date)
            continue
        want = [
            ("date", date),
            ("time", time_value(hms)),
            ("string", expected_text(kind, exercise)),
            ("string", expected_text(kind, level)) if level else (None, ""),
            ("float", right),
            ("float", wrong),
            ("float", share),
            ("float", think),
            ("string", grade),
        ]
        for (got_type, got_value, formula), (want_type, want_value), name in zip(cells, want, HEADINGS):
            if isinstance(want_value, (int, float)):
                same = got_value is not None and abs(float(got_value) - want_value) < 1e-9
            elif want_type == "date":
                same = got_value == want_value or got_value.startswith(want_value + "T00:00:00")
            elif want_type == "time":
                same = got_value.startswith(want_value)
            else:
                same = got_value == want_value
            if got_type != want_type or not same:
                problems.append("%s %s: %s %r, expected %s %r" % (date, name, got_type, got_value, want_type, want_value))
            # Only the grade of the CSV is a formula, and only the program's constant ="…".
            allowed = '="%s"' % grade if kind == "csv" and name == "Note" else None
            if formula is not None and not formula.endswith(allowed or "\0"):
                problems.append("%s %s is a formula: %s" % (date, name, formula))
    for date in by_date:
        problems.append("no row of %s" % date)
    for p in problems:
        print("FAIL: %s: %s" % (fods, p))
    print(" ".join(order))
    return not problems


def main():
    if sys.argv[1] == "log":
        with open(sys.argv[2], "wb") as f:
            for line in LINES:
                f.write(bytes(b ^ KEY for b in line[0].encode("cp1252")) + b"\r\n")
        return 0
    ok = all([check(sys.argv[2], fods) for fods in sys.argv[3:]])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
