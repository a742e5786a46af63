#!/usr/bin/env python3
"""Writes the quiz-show data file that dump_benchmark reads.

The output is one JSON array, on a single line, of flat objects with the
seven string members "category", "air_date", "question", "value", "answer",
"round" and "show_number" ("value" is null for final rounds and tiebreakers).
Questions carry HTML fragments, escaped quotes, backslashes and non-ASCII
UTF-8 text; a few records spell their non-ASCII characters as \\u escapes.
The content is invented and fixed by the seed, so every run writes the same
bytes. The default of 216,930 records gives a file of about 53 MB.

    generate_jeopardy.py [-n RECORDS] [OUTPUT]

OUTPUT defaults to files/jeopardy/jeopardy.json; its directory is created.
"""

import argparse
import datetime
import json
import os
import sys

import random

DEFAULT_RECORDS = 216930
SEED = 1234

CLUES_PER_CATEGORY = 5
CATEGORIES_PER_ROUND = 6

COMMON_WORDS = (
    "the of and to in a is that for it as was with be by on not he this are or his from at which but have an they "
    "you were her she there been one all we their has would when if so no more out up into do any your what who "
    "them these about its than then some could only other new time two may first most over after also made many "
    "before must through back years where much way well down should because each just those people how too little "
    "state good very make world still own see men work long here get both between life being under never day same "
    "another know while last might us great old year off come since against go came right used take three states "
    "himself few house use during without again place American around however home small found thought went say "
    "part once general high upon school every does got united left number course war until always away something "
    "fact though water less public put think almost hand enough far took head yet government system better set "
    "told nothing night end why called didn't eyes find going look asked later knew point next city business give "
    "group toward young days let room president side social given present several order national possible rather "
    "second face per among form important often things looked early white case John become large big need four "
    "within felt along children saw best church ever least power development light thing seemed family interest "
    "want members mind country area others although turned done open God service certain kind problem began "
    "different door thus help sense means whole matter perhaps itself York times law human line above name example "
    "action company hands local show five history whether gave either today act feet across taken past quite "
    "anything seen having death week experience body word half really field am car words already themselves "
    "information tell together college shall money period held keep sure probably free seems real behind cannot "
    "miss political air question making office brought whose special heard major problems ago became federal moment "
    "study available known result street economic boy position reason change south board individual job areas "
    "society west close turn love community true court force full seem policy"
).split()

CLUE_OPENERS = (
    "This", "In 1848 this", "Named for a Greek god, this", "Seen here,", "It's the only", "Found in Europe, this",
    "Reporting from a museum where", "In a famous speech this", "A popular dish,", "The Kingdom of",
    "According to legend,", "Its capital is", "He wrote", "She painted", "Sharing its name with a planet,",
)

# Non-ASCII names in several scripts, some outside the Basic Multilingual Plane.
FOREIGN_NAMES = (
    "Café", "Señor", "Zürich", "Ångström", "naïve", "Dvořák", "Łódź", "São Paulo", "Müller", "Gödel", "Brontë",
    "Molière", "Fauré", "Dvůr Králové", "Reykjavík", "Kraków", "Ærø", "Øresund", "Þingvellir", "Straße",
    "Москва", "Чайковский", "Αθήνα", "Σωκράτης", "東京", "北京", "서울", "नमस्ते", "שלום", "القاهرة",
    "crème brûlée", "jalapeño", "piña colada", "smörgåsbord", "façade", "déjà vu", "Beyoncé", "Pokémon",
    "½ cup", "30 °C", "€5", "£10", "¥100", "— dash —", "“quoted”", "𝄞 clef", "🎭 masks", "𝔘𝔫𝔦𝔠𝔬𝔡𝔢",
)

CATEGORY_WORDS = (
    "HISTORY", "SCIENCE", "LITERATURE", "WORLD CAPITALS", "POTPOURRI", "U.S. PRESIDENTS", "OPERA", "SPORTS",
    "THE BIBLE", "ANIMALS", "RHYME TIME", "BEFORE & AFTER", "WORD ORIGINS", "POETS & POETRY", "FOOD & DRINK",
    "AMERICAN HISTORY", "STUPID ANSWERS", "3-LETTER WORDS", "COLLEGES & UNIVERSITIES", "BROADWAY", "ART",
    "MYTHOLOGY", "GEOGRAPHY", "TELEVISION", "BUSINESS & INDUSTRY", "NONFICTION", "THE MOVIES", "ISLANDS",
    "FAMOUS NAMES", "LANGUAGES", "ORGANIZATIONS", "RELIGION", "PEOPLE", "TRANSPORTATION", "COMPOSERS",
)

CATEGORY_DECORATIONS = (
    "{}", "{}", "{}", "\"{}\"", "{} 101", "THE {}", "{} & MORE", "ALL ABOUT {}", "{}: {}", "{} \\ {}",
)

ROUND_VALUES = {
    "Jeopardy!": ("$200", "$400", "$600", "$800", "$1,000"),
    "Double Jeopardy!": ("$400", "$800", "$1,200", "$1,600", "$2,000"),
}

WAGER_VALUES = ("$1,500", "$2,200", "$3,000", "$5,000", "$7,000", "$1,000", "$2,400")


def make_question(rng, words):
    parts = [rng.choice(CLUE_OPENERS)]
    parts.extend(rng.choices(words, k=rng.randint(5, 13)))
    roll = rng.random()
    if roll < 0.08:
        day = rng.randint(1, 9999)
        link = rng.choice(words)
        parts.insert(
            rng.randint(1, len(parts)),
            '<a href="http://www.example.com/media/{:04d}_J_{:02d}.jpg" target="_blank">{}</a>'.format(
                day, rng.randint(1, 30), link),
        )
    elif roll < 0.14:
        parts.insert(rng.randint(1, len(parts)), "<i>" + " ".join(rng.choices(words, k=3)).title() + "</i>")
    elif roll < 0.18:
        parts.insert(rng.randint(1, len(parts)), "<br /><b>" + rng.choice(words) + "</b>")
    elif roll < 0.30:
        parts.insert(rng.randint(1, len(parts)), '"' + " ".join(rng.choices(words, k=2)) + '"')
    elif roll < 0.33:
        parts.insert(rng.randint(1, len(parts)), "C:\\{}\\{}.txt".format(rng.choice(words), rng.choice(words)))
    if rng.random() < 0.12:
        parts.insert(rng.randint(1, len(parts)), rng.choice(FOREIGN_NAMES))
    return "'" + " ".join(parts) + "'"


def make_answer(rng, words):
    roll = rng.random()
    if roll < 0.08:
        return rng.choice(FOREIGN_NAMES)
    if roll < 0.14:
        return "<i>" + " ".join(rng.choices(words, k=2)).title() + "</i>"
    if roll < 0.17:
        return '"' + rng.choice(words) + '" ' + rng.choice(words)
    if roll < 0.19:
        return rng.choice(words) + " \\ " + rng.choice(words)
    return " ".join(rng.choices(words, k=rng.randint(1, 3))).title()


def make_category(rng, words):
    pattern = rng.choice(CATEGORY_DECORATIONS)
    subject = rng.choice(CATEGORY_WORDS if rng.random() < 0.6 else words).upper()
    if pattern.count("{}") == 2:
        return pattern.format(subject, rng.choice(words).upper())
    return pattern.format(subject)


def generate_records(count):
    rng = random.Random(SEED)
    words = list(COMMON_WORDS)

    air_date = datetime.date(1984, 9, 10)
    show_number = 1
    produced = 0
    while produced < count:
        air_date += datetime.timedelta(days=rng.choice((1, 1, 1, 1, 3)))
        date_text = air_date.isoformat()
        show_text = str(show_number)
        show_number += 1

        for round_name in ("Jeopardy!", "Double Jeopardy!"):
            for _ in range(CATEGORIES_PER_ROUND):
                category = make_category(rng, words)
                for value in ROUND_VALUES[round_name]:
                    if rng.random() < 0.04:
                        value = rng.choice(WAGER_VALUES)  # a daily double's wager
                    yield (category, date_text, make_question(rng, words), value, make_answer(rng, words),
                           round_name, show_text)
                    produced += 1
                    if produced == count:
                        return

        round_name = "Tiebreaker" if rng.random() < 0.002 else "Final Jeopardy!"
        yield (make_category(rng, words), date_text, make_question(rng, words), None, make_answer(rng, words),
               round_name, show_text)
        produced += 1


def record_text(fields, ascii_only):
    category, air_date, question, value, answer, round_name, show_number = fields
    record = {
        "category": category,
        "air_date": air_date,
        "question": question,
        "value": value,
        "answer": answer,
        "round": round_name,
        "show_number": show_number,
    }
    return json.dumps(record, ensure_ascii=ascii_only)


def write_file(path, count):
    directory = os.path.dirname(path)
    if directory:
        os.makedirs(directory, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("[")
        chunk = []
        separator = ""
        for index, fields in enumerate(generate_records(count)):
            # Every 50th record spells its non-ASCII characters as \u escapes,
            # including surrogate pairs, so readers meet both forms.
            chunk.append(record_text(fields, index % 50 == 49))
            if len(chunk) == 4096:
                out.write(separator + ", ".join(chunk))
                separator = ", "
                chunk = []
        if chunk:
            out.write(separator + ", ".join(chunk))
        out.write("]")


def main(argv):
    parser = argparse.ArgumentParser(description="Write a quiz-show JSON data file.")
    parser.add_argument("output", nargs="?", default=os.path.join("files", "jeopardy", "jeopardy.json"),
                        help="file to write (default: %(default)s)")
    parser.add_argument("-n", "--records", type=int, default=DEFAULT_RECORDS,
                        help="number of records (default: %(default)s)")
    args = parser.parse_args(argv)
    if args.records < 0:
        parser.error("the number of records must not be negative")
    write_file(args.output, args.records)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
