"""A web server for the tests that takes the request and then says nothing
for the given seconds, as an overloaded server does.

    langsam.py PORT SECONDS
"""
import http.server
import sys
import time


class Zoegern(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        time.sleep(float(sys.argv[2]))
        self.send_response(200)
        self.end_headers()
        self.wfile.write(b"<Lumo301>1/2/<EndeLumo301>")

    def log_message(self, *args):
        pass


http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Zoegern).serve_forever()
