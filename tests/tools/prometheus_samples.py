"""prometheus_samples.py FILE: every sample of a Prometheus text-format file
as read by the prometheus_client parser, one per line, sorted:
NAME{LABEL=VALUE,...} VALUE TYPE. A file the parser refuses exits 1."""
import sys

from prometheus_client.parser import text_string_to_metric_families


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        text = f.read()
    lines = []
    for family in text_string_to_metric_families(text):
        for sample in family.samples:
            labels = ",".join("%s=%s" % item for item in sorted(sample.labels.items()))
            lines.append("%s{%s} %.17g %s" % (sample.name, labels, sample.value, family.type))
    print("\n".join(sorted(lines)))


if __name__ == "__main__":
    try:
        main()
    except ValueError as problem:
        print("not the text format: %s" % problem)
        sys.exit(1)
