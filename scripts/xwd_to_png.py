#!/usr/bin/env python3
# Converts a 32-bit X window dump (the screen file Xvfb keeps with -fbdir) to a PNG.
import struct
import sys
import zlib


def convert(source, target):
    data = open(source, 'rb').read()
    if len(data) < 100:
        sys.exit(f'{source}: too short for a window dump')
    fields = struct.unpack('>25I', data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[13:16], fields[19]
    if bits_per_pixel != 32:
        sys.exit(f'{source}: {bits_per_pixel} bits a pixel; only 32 are read')
    start = header_size + colours * 12
    if start + bytes_per_line * height > len(data):
        sys.exit(f'{source}: the pixels run past the end of the file')
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    word = '<I' if byte_order == 0 else '>I'
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        row = bytearray(b'\x00')
        for (pixel,) in struct.iter_unpack(word, line):
            row += bytes((pixel & mask) >> shift for mask, shift in zip(masks, shifts))
        rows.append(bytes(row))

    def chunk(tag, body):
        return struct.pack('>I', len(body)) + tag + body + struct.pack('>I', zlib.crc32(tag + body) & 0xFFFFFFFF)

    with open(target, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(b''.join(rows), 6)))
        out.write(chunk(b'IEND', b''))


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: xwd_to_png.py SCREEN.xwd OUT.png')
    convert(sys.argv[1], sys.argv[2])
