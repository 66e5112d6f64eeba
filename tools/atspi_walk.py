#!/usr/bin/python3
"""Walks the program's window as a screen reader sees it, through AT-SPI.

Run by tools/atspi-walk, which starts the program on a virtual screen with an
accessibility bus. Every sheet is brought to the front once (sheet "H" after
the simplified tax base is chosen), then the whole tree is read: what each
text, amount and date field, choice, check box and debts cell is called, the
sections' names, and each sheet tab's state. Exits with 1 when something a
screen reader needs is missing.
"""
import json
import os
import sys
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
catalogue = json.load(open(os.path.join(HERE, '..', 'data', 'catalogue.json'), encoding='utf-8'))


def item_text(item):
    return item['text'] if isinstance(item, dict) else item


def sheet_name(caption):
    """A sheet's caption as the program reads it out: "A" lap as „A” lap."""
    return caption.replace('"', '\u201e', 1).replace('"', '\u201d', 1)


def find_app(name, seconds=60):
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(seconds * 2):
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.5)
    sys.exit('The program did not show up on the accessibility bus')


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ('press', 'click', 'toggle'):
            action.doAction(i)
            time.sleep(0.5)
            return
    sys.exit('No way to press ' + node.name)


def tabs(app):
    tab_list = next(n for n in nodes(app) if n.getRoleName() == 'page tab list')
    return [tab_list.getChildAtIndex(i) for i in range(tab_list.childCount)]


def show_tabs(app, when, switched_off):
    """Lists the tabs; those of the sheets named must read as switched off,
    the others as taking input."""
    print(when + ':')
    for tab in tabs(app):
        on = 'enabled' in states(tab)
        print('   %-10s %s' % (tab.name, 'takes input' if on else 'switched off'))
        if on == (tab.name in switched_off):
            problems.append('the tab %s reads as %s' % (tab.name, 'taking input' if on else 'switched off'))


def visible_nodes(root, path=()):
    """The nodes shown, keyed by their place in the tree."""
    if 'visible' not in states(root):
        return {}
    found = {path: root}
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            found.update(visible_nodes(child, path + (i,)))
    return found


app = find_app('ezp11009')
problems = []
seen = {}
sheets = [sheet_name(sheet['caption']) for sheet in catalogue['sheets']]

# A sheet's fields are made, and shown, when it is first brought to the front.
show_tabs(app, 'Sheet tabs at start', sheets[8:])
# Only the sheet in front is in the tree: each is kept under its own name.
for tab in tabs(app):
    if 'enabled' in states(tab):
        press(tab)
        seen.update({(tab.name,) + path: node for path, node in visible_nodes(app).items()})
choice = next(f for f in catalogue['fields'] if f.get('role') == 'simplifiedBaseChoice')
general = item_text(choice['items'][1])
press(next(n for n in nodes(app) if n.getRoleName() == 'radio button' and n.name == general))
show_tabs(app, 'Sheet tabs with the simplified base chosen', sheets[1:6])
last = tabs(app)[-1]
press(last)
seen.update({(last.name,) + path: node for path, node in visible_nodes(app).items()})
everything = list(seen.values())


def tally(what, roles):
    found = [n for n in everything if n.getRoleName() in roles]
    unnamed = [n for n in found if not n.name]
    print('%-32s %d of %d named' % (what, len(found) - len(unnamed), len(found)))
    for n in unnamed:
        problems.append('%s without a name (%s)' % (what, n.getRoleName()))


print()
tally('text and amount fields', ('text', 'password text'))
tally('date fields', ('spin button', 'date editor'))
tally('choice items', ('radio button',))
tally('check boxes', ('check box',))
tally('debts cells', ('table cell',))

captions = {p['caption'].strip() for p in catalogue['panels']}
sections = {n.name for n in everything if n.getRoleName() in ('panel', 'grouping') and n.name in captions}
print('%-32s %d of %d named' % ('sections', len(sections), len(captions)))
for caption in sorted(captions - sections):
    problems.append('section without a name: ' + caption)

# The toolkit's bridge calls every text field editable; a field that takes
# no input says so by being read only.
for n in everything:
    s = states(n)
    if 'read only' in s and 'editable' in s and n.getRoleName() not in ('text', 'password text'):
        problems.append('"%s" (%s) is both read only and editable' % (n.name, n.getRoleName()))

if problems:
    print('\nMissing:')
    for p in problems:
        print('   ' + p)
    sys.exit(1)
print('\nNothing missing.')
