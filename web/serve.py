#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 as a static game host would, sending
gzip to browsers that take it (what the page weighs on the wire).

    serve.py PAGE_DIR PORT

Port 0 takes one the system gives; the address goes to standard output.
"""
import gzip
import http.server
import os
import sys
from functools import partial
from io import BytesIO

# Already packed: gzip would only cost time.
PACKED = ('.png',)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}
    packed = {}  # path -> (modification time, gzipped bytes)

    def log_message(self, format, *args):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not accepts or not os.path.isfile(path) or path.endswith(PACKED):
            return super().send_head()
        stamp = os.stat(path).st_mtime
        kept = self.packed.get(path)
        if not kept or kept[0] != stamp:
            with open(path, 'rb') as f:
                kept = self.packed[path] = (stamp, gzip.compress(f.read(), 9))
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(kept[1])))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return BytesIO(kept[1])


def main():
    directory, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), partial(Handler, directory=directory))
    print(f'Delvo is at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops the server)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
