"""validate_json.py SCHEMA FILE: exit 0 when FILE is one JSON document that
SCHEMA (JSON Schema, draft 2020-12) accepts, 1 with the reasons if not."""
import json
import sys

import jsonschema


def main():
    schema_file, document_file = sys.argv[1:3]
    with open(schema_file, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    with open(document_file, "rb") as f:
        document = json.loads(f.read().decode("utf-8"))
    errors = list(jsonschema.Draft202012Validator(schema).iter_errors(document))
    for error in errors[:10]:
        print("/".join(str(p) for p in error.absolute_path) + ": " + error.message)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
