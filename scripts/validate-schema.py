#!/usr/bin/env python3
"""Validates JSON documents against one of the configuration schemas.

Usage: validate-schema.py SCHEMA FILE...   (each FILE holds one JSON document)
Prints "FILE: valid" or "FILE: invalid: reason" per file; exits 1 when any is invalid.
"""
import json
import pathlib
import sys

import jsonschema


def validator_for(schema_path: pathlib.Path):
    schema = json.loads(schema_path.read_text())
    cls = jsonschema.validators.validator_for(schema)
    try:  # jsonschema 4.18 and later
        import referencing
        import referencing.jsonschema

        def retrieve(uri):
            return referencing.Resource.from_contents(json.loads((schema_path.parent / uri).read_text()))

        return cls(schema, registry=referencing.Registry(retrieve=retrieve))
    except ImportError:  # Debian 12's 4.10: file references resolve against the schema's own URI
        resolver = jsonschema.RefResolver(schema_path.resolve().as_uri(), schema)
        return cls(schema, resolver=resolver)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    validator = validator_for(pathlib.Path(argv[1]))
    status = 0
    for name in argv[2:]:
        error = jsonschema.exceptions.best_match(validator.iter_errors(json.loads(pathlib.Path(name).read_text())))
        if error is None:
            print(f"{name}: valid")
        else:
            print(f"{name}: invalid: {error.message}")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
