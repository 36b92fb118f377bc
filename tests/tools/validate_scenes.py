#!/usr/bin/env python3
"""Checks scene files against the schema `quor-scene schema` writes.

usage: validate_scenes.py QUOR_SCENE --valid FILE... --invalid FILE...

Every --valid file must validate and every --invalid file must not, so the schema is shown to accept
the shipped scenes and still to catch what an editor should underline.
"""
import json
import subprocess
import sys

import jsonschema


def main(arguments):
    tool, rest = arguments[0], arguments[1:]
    groups = {"--valid": [], "--invalid": []}
    current = None
    for argument in rest:
        if argument in groups:
            current = groups[argument]
        elif current is None:
            sys.exit("validate_scenes.py: a file before --valid or --invalid: " + argument)
        else:
            current.append(argument)

    schema = json.loads(subprocess.run([tool, "schema"], check=True, capture_output=True, text=True).stdout)
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)
    failures = []
    for path in groups["--valid"]:
        with open(path, encoding="utf-8") as file:
            errors = list(validator.iter_errors(json.load(file)))
        for error in errors:
            failures.append("%s: %s: %s" % (path, error.json_path, error.message))
    for path in groups["--invalid"]:
        with open(path, encoding="utf-8") as file:
            if validator.is_valid(json.load(file)):
                failures.append("%s: validates, but the schema should reject it" % path)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
