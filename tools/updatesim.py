#!/usr/bin/env python3
"""Update-server simulator: an HTTPS server on 127.0.0.1 for the administration program's updater.

It serves the files of a folder under /media/update/ (GET only; a missing file answers 404), with
the certificate and key it is given, so a test can make its own CA and trust it.

    updatesim.py --cert CERT.pem --key KEY.pem --folder DIR [--host 127.0.0.1] [--port 0]

Standard output, one line per event:
  LISTENING <port>, READY                   once the socket listens
  REQUEST <method> <path>                   every request read
  FINISHED <path> status=<code> bytes=<n>   an answer sent completely (body bytes)
  BROKEN <path> bytes=<n>                   an answer the client broke off (body bytes sent)
  TLSFAIL <reason>                          a failed TLS handshake (or an alert before a request)
  CLOSED before a request                   a connection that ended without one
  OK <command>, ERROR <text>                a control command done or refused

Control commands on standard input, one per line:
  rate BYTES|off    send answer bodies at most BYTES bytes a second (in 10 chunks a second)
  away              close the listening socket (connections are refused)
  back              listen again on the same port
  quit              end
"""
import argparse
import os
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()
STATE = {"rate": None}
PREFIX = "/media/update/"


def emit(line):
    with LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    folder = "."

    def log_message(self, *args):
        pass

    def handle(self):
        # A client that refuses the certificate after the handshake (TLS 1.3) hangs up with an
        # alert before its first request.
        self.seen = False
        try:
            super().handle()
        except (ssl.SSLError, ConnectionResetError, BrokenPipeError) as error:
            if not self.seen:
                emit("TLSFAIL %s" % (getattr(error, "reason", None) or error))
            return
        if not self.seen:
            emit("CLOSED before a request")

    def parse_request(self):
        self.seen = True
        return super().parse_request()

    def do_GET(self):
        emit("REQUEST GET %s" % self.path)
        name = self.path[len(PREFIX):] if self.path.startswith(PREFIX) else ""
        path = os.path.join(self.folder, name)
        if not name or "/" in name or name.startswith(".") or not os.path.isfile(path):
            body = b"not found\n"
            self.send_response(404)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            emit("FINISHED %s status=404 bytes=%d" % (self.path, len(body)))
            return
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        sent = 0
        try:
            while sent < len(body):
                rate = STATE["rate"]
                step = len(body) - sent if rate is None else max(1, rate // 10)
                self.wfile.write(body[sent:sent + step])
                self.wfile.flush()
                sent += step
                if rate is not None:
                    time.sleep(0.1)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            emit("BROKEN %s bytes=%d" % (self.path, sent))
            self.close_connection = True
            return
        emit("FINISHED %s status=200 bytes=%d" % (self.path, sent))

    def do_POST(self):
        emit("REQUEST POST %s" % self.path)
        self.send_response(405)
        self.send_header("Content-Length", "0")
        self.end_headers()
        emit("FINISHED %s status=405 bytes=0" % self.path)


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, context):
        self.context = context
        super().__init__(address, Handler)

    def get_request(self):
        sock, peer = self.socket.accept()
        sock.settimeout(10)
        try:
            wrapped = self.context.wrap_socket(sock, server_side=True)
            wrapped.settimeout(None)
            return wrapped, peer
        except (ssl.SSLError, OSError) as error:
            emit("TLSFAIL %s" % (getattr(error, "reason", None) or error))
            sock.close()
            raise


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--folder", required=True)
    args = parser.parse_args()
    if args.host != "127.0.0.1":
        parser.error("the simulator listens on 127.0.0.1 only")
    Handler.folder = args.folder
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)

    holder = {}

    def serve():
        server = Server((args.host, args.port), context)
        holder["server"] = server
        holder["port"] = server.server_address[1]
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        return server

    serve()
    args.port = holder["port"]
    emit("LISTENING %d" % args.port)
    emit("READY")
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        command = words[0]
        if command == "quit":
            break
        if command == "rate" and len(words) == 2:
            if words[1] == "off":
                STATE["rate"] = None
            elif words[1].isdigit() and int(words[1]) > 0:
                STATE["rate"] = int(words[1])
            else:
                emit("ERROR rate wants BYTES or off")
                continue
            emit("OK rate %s" % words[1])
        elif command == "away" and "server" in holder:
            server = holder.pop("server")
            server.shutdown()
            server.server_close()
            emit("OK away")
        elif command == "back" and "server" not in holder:
            serve()
            emit("OK back")
        else:
            emit("ERROR unknown command %s" % line.strip())
    server = holder.get("server")
    if server:
        server.shutdown()
        server.server_close()


if __name__ == "__main__":
    main()
