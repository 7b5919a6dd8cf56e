#!/usr/bin/env python3
"""Large copies of the sample disc for timing disc-check.

  disc_copies.py models N SAMPLE OUT     N models, each a copy of the sample's first model
  disc_copies.py shared N SAMPLE OUT     N models over the sample's own model folders, in turn
  disc_copies.py languages N SAMPLE OUT  one model with N languages, each a folder of its own whose
                                          Language.ini names no other language (so every file lacks
                                          the display names of all the others)
"""
import os
import re
import shutil
import sys


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def section(text, name):
    """The lines of [name] in the INI text (bytes), the header excluded."""
    m = re.search(rb'^\[' + re.escape(name) + rb'\]\r?\n(.*?)(?=^\[|\Z)', text, re.M | re.S | re.I)
    return m.group(1) if m else b''


def models(count, sample, out):
    shutil.copytree(sample, out)
    model_ini = read(os.path.join(out, 'Model.ini'))
    first = section(model_ini, b'MODEL').split(b'\n')[0].split(b'=')[0].strip()
    names = section(model_ini, first)
    table = b''.join(b'M%02d=M%02d\r\n' % (i, i) for i in range(count))
    model_ini = re.sub(rb'(^\[MODEL\]\r?\n).*?(?=^\[)', lambda m: m.group(1) + table + b'\r\n', model_ini,
                       flags=re.M | re.S)
    for i in range(count):
        folder = os.path.join(out, 'M%02d' % i)
        shutil.copytree(os.path.join(out, first.decode()), folder)
        ap = read(os.path.join(folder, 'AP.INI'))
        # Each model its own device key, as on a real disc.
        device = re.search(rb'^INSTALL=[^,]*,%[45]\\([^,]*)', section(ap, b'DEVICE'), re.M).group(1)
        ap = ap.replace(device, device.rsplit(b'\\', 1)[0] + b'\\M%02d' % i)
        write(os.path.join(folder, 'AP.INI'), ap)
        model_ini += b'\r\n[M%02d]\r\n' % i + names
    write(os.path.join(out, 'Model.ini'), model_ini)


def shared(count, sample, out):
    shutil.copytree(sample, out)
    model_ini = read(os.path.join(out, 'Model.ini'))
    folders = [line.split(b'=')[1].strip() for line in section(model_ini, b'MODEL').split(b'\n') if b'=' in line]
    names = section(model_ini, folders[0])
    table = b''.join(b'S%02d=%s\r\n' % (i, folders[i % len(folders)]) for i in range(count))
    model_ini = re.sub(rb'(^\[MODEL\]\r?\n).*?(?=^\[)', lambda m: m.group(1) + table + b'\r\n', model_ini,
                       flags=re.M | re.S)
    for i in range(count):
        model_ini += b'\r\n[S%02d]\r\n' % i + names
    write(os.path.join(out, 'Model.ini'), model_ini)


def languages(count, sample, out):
    shutil.copytree(sample, out)
    model_ini = read(os.path.join(out, 'Model.ini'))
    first = section(model_ini, b'MODEL').split(b'\n')[0].split(b'=')[0].strip()
    model_ini = re.sub(rb'(^\[MODEL\]\r?\n).*?(?=^\[)', lambda m: m.group(1) + first + b'=' + first + b'\r\n\r\n',
                       model_ini, flags=re.M | re.S)
    write(os.path.join(out, 'Model.ini'), model_ini)
    folder = os.path.join(out, first.decode())
    ap = read(os.path.join(folder, 'AP.INI'))
    english = os.path.join(folder, 'English')
    texts = re.sub(rb'^\[LANGUAGE\]\r?\n.*?(?=^\[)', b'', read(os.path.join(english, 'Language.ini')),
                   flags=re.M | re.S)
    dll = read(os.path.join(english, 'Language.Dll'))
    entries = b''.join(b'%d=L%d,%d\r\n' % (100000 + i, i, 100000 + i) for i in range(count))
    ap = re.sub(rb'(^\[LANGUAGE\]\r?\n)', lambda m: m.group(1) + entries, ap, count=1, flags=re.M)
    write(os.path.join(folder, 'AP.INI'), ap)
    for i in range(count):
        language = os.path.join(folder, 'L%d' % i)
        os.mkdir(language)
        write(os.path.join(language, 'Language.ini'), texts)
        write(os.path.join(language, 'Language.Dll'), dll)


if __name__ == '__main__':
    kind, count, sample, out = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    {'models': models, 'shared': shared, 'languages': languages}[kind](count, sample, out)
