"""The peer of the string-table load: Python's csv module building the same dictionary.

Reads FILE (a string table: a header of Key, Character, Delay and the languages, then one line per key)
into a dictionary from each key to its character, its pause and its texts, the first line of a key
winning and every backslash-n in a text turned into a line break, as the game's loader does.

usage: python3 csv_dictionary.py FILE
"""

import csv
import sys


def load(path):
    table = {}
    with open(path, newline="", encoding="utf-8") as file:
        rows = csv.reader(file)
        header = next(rows)
        languages = len(header) - 3
        for row in rows:
            if not row or not row[0] or row[0].startswith("//") or row[0] in table:
                continue
            texts = [text.replace("\\n", "\n") for text in row[3 : 3 + languages]]
            character = row[1] if len(row) > 1 else ""
            delay = float(row[2]) if character and len(row) > 2 and row[2] else 0.0
            table[row[0]] = (character, delay, texts)
    return table


if __name__ == "__main__":
    print(len(load(sys.argv[1])))
