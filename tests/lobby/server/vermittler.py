"""An HTTP proxy for the tests that answers from a folder: a request for
"http://any.host/path" is served the file "path" of the folder, and every
URL asked for is written to the log file, one a line.

    vermittler.py PORT FOLDER LOG
"""
import functools
import http.server
import sys
import urllib.parse


class Vermittler(http.server.SimpleHTTPRequestHandler):
    def translate_path(self, path):
        with open(sys.argv[3], "a") as log:
            log.write(path + "\n")
        return super().translate_path(urllib.parse.urlsplit(path).path)

    def log_message(self, *args):
        pass


handler = functools.partial(Vermittler, directory=sys.argv[2])
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), handler).serve_forever()
