#!/usr/bin/env python3
"""A version-file server on 127.0.0.1 for the Windows update-check test.

Serves each path of a table with its body, prints the port it listens on,
and stops by itself after a time limit, so that a test that breaks off
leaves nothing running:
    version_server.py SECONDS PATH=BODY [PATH=BODY ...]
"""
import http.server
import sys
import threading


def main():
    limit = float(sys.argv[1])
    table = {}
    for item in sys.argv[2:]:
        path, body = item.split("=", 1)
        table[path] = body.encode("latin-1")

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            body = table.get(self.path)
            if body is None:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Timer(limit, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
