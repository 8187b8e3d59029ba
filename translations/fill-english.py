#!/usr/bin/env python3
"""Gives every English entry that has no translation yet its source text: the sources are English,
so the English translation says the same. Run after the kest_update_translations target, then run
that target once more so that the file is in lupdate's own form.

    python3 translations/fill-english.py translations/kest_en.ts
"""
import sys
import xml.etree.ElementTree as ET


def main(path):
    tree = ET.parse(path)
    filled = 0
    for message in tree.getroot().iter('message'):
        translation = message.find('translation')
        if translation is not None and translation.get('type') == 'unfinished':
            translation.text = message.find('source').text
            del translation.attrib['type']
            filled += 1
    tree.write(path, encoding='utf-8', xml_declaration=True)
    print(f'{path}: {filled} entries filled')


if __name__ == '__main__':
    main(sys.argv[1])
