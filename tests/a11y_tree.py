#!/usr/bin/python3
"""Reads Trigolo through the accessibility bus (AT-SPI), as a screen reader does.
  a11y_tree.py value NAME      the text of the control with that accessible name
  a11y_tree.py dump            every window: name, role and value of each control"""
import sys
import pyatspi


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for a in desktop:
        if a is not None and (a.name or "").lower().startswith("trigolo"):
            return a
    sys.exit("trigolo is not on the accessibility bus")


def value(acc):
    try:
        text = acc.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        pass
    try:
        return str(acc.queryValue().currentValue)
    except NotImplementedError:
        return ""


def walk(acc, depth=0):
    yield acc, depth
    for child in acc:
        if child is not None:
            yield from walk(child, depth + 1)


if sys.argv[1] == "value":
    # A field before a label of the same name (the letter beside it).
    found = [acc for acc, _ in walk(app()) if acc.name == sys.argv[2]]
    for roles in (("text", "entry", "spin button"), ("label",)):
        for acc in found:
            if acc.getRoleName() in roles:
                print(value(acc))
                sys.exit(0)
    sys.exit("no control named " + sys.argv[2])
else:
    for acc, depth in walk(app()):
        extra = ""
        if acc.getRoleName() == "spin button":
            extra = " [%s]" % ", ".join(acc.queryAction().getName(i) for i in range(acc.queryAction().nActions))
        print("%s%s | %s | %r%s" % ("  " * depth, acc.name, acc.getRoleName(), value(acc), extra))
