#!/usr/bin/env python3
"""HTTPS server on 127.0.0.1 for the update fetch tests.

Makes a self-signed certificate for 127.0.0.1 with openssl in the given folder, listens on a
free port and prints "<port> <certificate file>" on one line once it accepts connections.
"""
import http.server
import os
import ssl
import subprocess
import sys
import time
import urllib.parse

GOOD_MANIFEST = (b'{"schema":1,"downloadHost":"zyqsonics.example","plugins":{'
                 b'"ZYQ Lumenta":{"major":1,"minor":9,"revision":7,"buildDate":20261201,'
                 b'"summary":"Fixes"}}}')
MISSING_MANIFEST = b'{"schema":1,"plugins":{"ZYQ Other":{"major":2,"minor":0,"revision":0}}}'
BAD_SCHEMA_MANIFEST = b'{"schema":2,"plugins":{"ZYQ Lumenta":{"major":9,"minor":0,"revision":0}}}'
CHUNK = 65536


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle(self):
        # Clients that refuse the certificate or stop reading are part of the tests.
        try:
            super().handle()
        except (ssl.SSLError, ConnectionError):
            pass

    def send_body(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def size(self, query):
        return int(urllib.parse.parse_qs(query).get("n", ["0"])[0])

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        route = url.path
        try:
            if route in ("/good", "/updates/zyq_updates.json"):
                self.send_body(200, GOOD_MANIFEST)
            elif route == "/missing":
                self.send_body(200, MISSING_MANIFEST)
            elif route == "/badschema":
                self.send_body(200, BAD_SCHEMA_MANIFEST)
            elif route == "/redirect":
                self.send_body(301, b"moved", [("Location", "/good")])
            elif route == "/notfound":
                self.send_body(404, b"not here")
            elif route == "/agent":
                self.send_body(200, self.headers.get("User-Agent", "").encode())
            elif route == "/exact":
                self.send_body(200, b"x" * self.size(url.query))
            elif route == "/announced":
                self.announce_only(self.size(url.query))
            elif route == "/chunked":
                self.send_chunked(self.size(url.query), stall=False)
            elif route == "/chunked-stall":
                self.send_chunked(self.size(url.query), stall=True)
            elif route == "/nolength":
                self.send_without_length(self.size(url.query))
            elif route == "/silent":
                time.sleep(60)
            else:
                self.send_body(404, b"")
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            self.close_connection = True

    def announce_only(self, size):
        # Announces the length, then sends one chunk and waits: only the header decides.
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        self.wfile.write(b"x" * min(size, CHUNK))
        self.wfile.flush()
        time.sleep(5)
        self.close_connection = True

    def send_chunked(self, size, stall):
        # With `stall`, the body stays open after its bytes: only the client's limit ends it.
        self.send_response(200)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        left = size
        while left > 0:
            n = min(left, CHUNK)
            self.wfile.write(b"%x\r\n" % n + b"y" * n + b"\r\n")
            left -= n
        self.wfile.flush()
        if stall:
            time.sleep(5)
        self.wfile.write(b"0\r\n\r\n")

    def send_without_length(self, size):
        self.send_response(200)
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(b"z" * size)
        self.close_connection = True


def make_certificate(folder):
    key = os.path.join(folder, "key.pem")
    cert = os.path.join(folder, "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return key, cert


def main():
    key, cert = make_certificate(sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print(server.server_address[1], cert, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
