#!/usr/bin/env python3
"""A year of logged runs for the viewer's chart, scrambled as the program writes them.

Usage: year_log.py LOGFILE
A child practises "einfache Plus-Aufgaben" at the Anfänger level two or three times a week from
September to August and gets better slowly, with good and bad days; a few runs of two other
exercises stand beside it. Fixed seed: the same file every time.
"""
import os
import random
import re
import sys
from datetime import datetime, timedelta

KEY = 0x15
rng = random.Random(20250901)

# The columns of a log line, from the program's own table (name, first column, width, format).
_LAYOUT_H = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../src/core/resultlog/LogLayout.h")
with open(_LAYOUT_H, encoding="utf-8") as _f:
    _block = _f.read().split("LOG-LAYOUT-BEGIN")[1].split("LOG-LAYOUT-END")[0]
LAYOUT = re.findall(r'\{"([^"]+)", (\d+), (\w+), "([^"]*)", \d+, \w+\}', _block)
_STAMP = {"dd": "%d", "mm": "%m", "yy": "%y", "hh": "%H", "nn": "%M", "ss": "%S"}


def _field(fmt, value):
    if value is None:  # a fixed text: the per-cent sign, the gap
        return fmt
    if isinstance(value, datetime):
        return value.strftime(re.sub("dd|mm|yy|hh|nn|ss", lambda m: _STAMP[m.group(0)], fmt))
    return (fmt % value).replace(".", ",")  # the think time's decimal comma


def line(when, right, wrong, think_total, caption):
    share = right * 100 // (right + wrong)
    average = min(99.99, think_total / max(right, 1))
    values = [when, when, right, wrong, share, None, average, None, caption]
    text = ""
    for (name, first, width, fmt), value in zip(LAYOUT, values, strict=True):
        assert len(text) == int(first), name
        field = _field(fmt, value)
        assert width == "kToLineEnd" or len(field) == int(width), name
        text += field
    return text


def runs(caption, start, days, per_week, skill_from, skill_to):
    out = []
    day = start
    end = start + timedelta(days=days)
    while day < end:
        if rng.random() < per_week / 7:
            progress = (day - start).days / days
            skill = skill_from + (skill_to - skill_from) * progress + rng.uniform(-0.15, 0.12)
            skill = max(0.2, min(1.0, skill))
            right, wrong = 0, 0
            while right < 50 and wrong < 25 and right + wrong < rng.randint(20, 60):
                if rng.random() < skill:
                    right += 1
                else:
                    wrong += 1
            if right + wrong == 0:
                right = 1
            when = day.replace(hour=rng.randint(14, 19), minute=rng.randint(0, 59), second=rng.randint(0, 59))
            out.append((when, line(when, right, wrong, right * rng.uniform(3.0, 12.0) * (1.4 - skill), caption)))
        day += timedelta(days=1)
    return out


start = datetime(2025, 9, 1)
entries = runs("einfache Plus-Aufgaben - gestartet im Anfänger-Level", start, 365, 2.5, 0.55, 0.96)
entries += runs("Zahlenstrahl ablesen - gestartet im Profi-Level", start + timedelta(days=60), 120, 1.0, 0.5, 0.8)
entries += runs("auf Zehntel runden - gestartet im Fortgeschrittenen-Level", start + timedelta(days=200), 90, 1.0,
                0.7, 0.9)
entries.sort()
with open(sys.argv[1], "wb") as f:
    for _, text in entries:
        f.write(bytes(b ^ KEY for b in text.encode("cp1252")) + b"\r\n")
