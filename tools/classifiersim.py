#!/usr/bin/env python3
"""Classifier simulator: a stand-in for the classifier service on loopback, over UDP and HTTP.

UDP: every datagram is read as stimulus packets: a 46-byte header (packet number u32, 20 stimulus
ids i16, packet type u16, all little-endian) followed by samples of 8 signed 32-bit values
(microvolt-scaled channel values). Answers are 46-byte records: packet number u32, the packet's
20 ids i16, answer value i16.

HTTP: a POST (any path) whose multipart form has a file part "data" carries one such packet; the
answer is JSON: {"status": "OK"} plus "stimulus_id" for stimulus packets (-1: no choice) and
"cl0"/"cl1" for the calibration result. A refused request answers
{"status": "ERROR", "error": "Not authorized"}. (The classifier list and the calibration upload
belong to the web service: tools/websim.py.)

Output (stdout, one line each):
  LISTENING udp <port> / LISTENING http <port> / READY
  DATAGRAM from=<host>:<port> len=<n>
  PACKET via=<udp|http> number=<n> type=<t> ids=<20 ids> samples=<N>
  SAMPLES number=<n> first=<8 values> last=<8 values> sum=<sum of all values>
  BAD len=<n> reason=<text>          a datagram or upload that is not a whole packet
  ANSWER number=<n> value=<v> to=<host>:<port> from=<port>
  HTTP <method> path=<path> query=<query> auth=<Authorization header or ->
  PART name=<field> filename=<file name or -> len=<n>   each part of a classifier request's form
  REFUSED number=<n> reason=<text>
  ANSWER number=<n> via=http body=<JSON>
  SENT to=<host>:<port> len=<n>       a datagram sent by the "send" or "manage" commands
  DUMP number=<n> type=<t> len=<n> file=<path>   a received packet written to the dump folder
  OK <command> / ERROR <text>         the result of each control command

Control commands (stdin, one per line):
  choose <cell>|off        answer every stimulus packet (types 0, 10, 11) with this cell (default off)
  choose <cell> after <n>  answer only the n-th stimulus packet naming this cell, counted from start-up
                           and again from each new-cycle packet (type 300), with this cell; no other
                           stimulus packet is answered (over HTTP: "stimulus_id" -1)
  reply <type> <value>|off answer packets of this type with this value (defaults: 100 -> -100,
                           200 -> the scores, 300 -> 0; stimulus types off)
  scores <cl0> <cl1>       calibration scores for type 200 (default 73 85)
  silent on|off            answer nothing at all
  delay <ms>               answer this late (0 to 10000)
  delays <ms> ...          the next HTTP answers wait these times in turn (0 to 10000 each), then
                           "delay" again
  verify on|off            a GET on any path answered {"status": "OK"} (on at start) or 404
  twice on|off             send every UDP answer twice
  other-port on|off        send UDP answers from a second socket (another port)
  answer <number> <value> [ids...]   send one answer record to the last UDP client now
  raw <hex>                send these bytes as one datagram to the last UDP client
  manage <port> <hex>      send these bytes as one datagram to 127.0.0.1:<port>
  token <text>|off         require "Authorization: Token <text>" on HTTP classifier requests
  deny on|off              refuse every HTTP classifier request as not authorized
  http-answer <type> <JSON>|off
                           answer HTTP packets of this type with this JSON text as it stands
  http away|back           close the HTTP listening socket and its connections / listen again
  dump <folder>|off        write every packet received (UDP and HTTP) as it came, to a file of the
                           folder named by the packet's number (0000000001.bin; a packet sent again
                           with its number replaces the file); the folder is made when missing
  quit                     stop
The options --choose and --after set the same choice from the start, --dump FOLDER the dump.
"""

import argparse
import http.server
import json
import os
import socket
import struct
import sys
import threading
import time
import urllib.parse

HEADER_SIZE = 46
ID_COUNT = 20
CHANNELS = 8
SAMPLE_SIZE = CHANNELS * 4
STIMULUS_TYPES = (0, 10, 11)
MAX_DELAY_MS = 10000

out_lock = threading.Lock()


def emit(line):
    with out_lock:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.replies = {100: -100, 200: None, 300: 0}  # None for 200: computed from the scores
        self.scores = (73, 85)
        self.silent = False
        self.delay_ms = 0
        self.http_delays = []  # "delays": taken one per HTTP answer before delay_ms
        self.verify = True
        self.twice = False
        self.other_port = False
        self.token = None
        self.deny = False
        self.http_answers = {}
        self.last_client = None
        self.choose_after = None  # (cell, n) of "choose <cell> after <n>"
        self.naming_seen = 0      # stimulus packets naming that cell since the last new cycle
        self.dump_dir = None

    def set_dump(self, folder):
        """Starts dumping into folder (made when missing), or stops with None; raises OSError."""
        if folder is not None:
            os.makedirs(folder, exist_ok=True)
        with self.lock:
            self.dump_dir = folder

    def dump(self, data, packet):
        """Writes one received packet whole; a reader never sees half a file."""
        with self.lock:
            folder = self.dump_dir
        if folder is None:
            return
        number, _, ptype, _ = packet
        path = os.path.join(folder, "%010d.bin" % number)
        try:
            with open(path + ".part", "wb") as f:
                f.write(data)
            os.replace(path + ".part", path)
        except OSError as e:
            emit("BAD len=%d reason=dump_failed:%s" % (len(data), str(e).replace(" ", "_")))
            return
        emit("DUMP number=%d type=%d len=%d file=%s" % (number, ptype, len(data), path))

    def choose(self, cell, after=None):
        """Sets the answer of the stimulus types: a cell for every packet, a cell after n packets, or none."""
        with self.lock:
            for t in STIMULUS_TYPES:
                if cell is None or after is not None:
                    self.replies.pop(t, None)
                else:
                    self.replies[t] = cell
            self.choose_after = None if cell is None or after is None else (cell, after)
            self.naming_seen = 0

    def reply_for(self, ptype, ids=()):
        """The answer value to a packet, or None for no answer; called once for every packet received."""
        with self.lock:
            chosen = None
            if ptype == 300:
                self.naming_seen = 0
            elif self.choose_after is not None and ptype in STIMULUS_TYPES:
                cell, after = self.choose_after
                if cell in ids:
                    self.naming_seen += 1
                    if self.naming_seen == after:
                        chosen = cell
            if self.silent:
                return None
            if self.choose_after is not None and ptype in STIMULUS_TYPES:
                return chosen
            if ptype not in self.replies:
                return None
            value = self.replies[ptype]
            if ptype == 200 and value is None:
                cl0, cl1 = self.scores
                value = -(200 + 100 * cl0 + cl1)
            return value


def decode_packet(data):
    """Returns (number, ids, type, samples) or a text saying why the bytes are no packet."""
    if len(data) < HEADER_SIZE:
        return "shorter than the header"
    if (len(data) - HEADER_SIZE) % SAMPLE_SIZE:
        return "samples not whole"
    number = struct.unpack_from("<I", data, 0)[0]
    ids = list(struct.unpack_from("<20h", data, 4))
    ptype = struct.unpack_from("<H", data, 44)[0]
    count = (len(data) - HEADER_SIZE) // SAMPLE_SIZE
    samples = [struct.unpack_from("<8i", data, HEADER_SIZE + i * SAMPLE_SIZE) for i in range(count)]
    return number, ids, ptype, samples


def join(values):
    return ",".join(str(v) for v in values)


def report_packet(via, packet):
    number, ids, ptype, samples = packet
    emit("PACKET via=%s number=%d type=%d ids=%s samples=%d" % (via, number, ptype, join(ids), len(samples)))
    if samples:
        total = sum(sum(s) for s in samples)
        emit("SAMPLES number=%d first=%s last=%s sum=%d" % (number, join(samples[0]), join(samples[-1]), total))


def answer_record(number, ids, value):
    ids = (list(ids) + [-1] * ID_COUNT)[:ID_COUNT]
    return struct.pack("<I20hh", number & 0xFFFFFFFF, *[((i + 0x8000) & 0xFFFF) - 0x8000 for i in ids],
                       ((value + 0x8000) & 0xFFFF) - 0x8000)


class UdpSide:
    def __init__(self, host, port, state):
        self.state = state
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((host, port))
        self.other = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.other.bind((host, 0))
        self.port = self.sock.getsockname()[1]

    def serve(self):
        while True:
            try:
                data, addr = self.sock.recvfrom(65536)
            except OSError:
                return
            with self.state.lock:
                self.state.last_client = addr
            emit("DATAGRAM from=%s:%d len=%d" % (addr[0], addr[1], len(data)))
            packet = decode_packet(data)
            if isinstance(packet, str):
                emit("BAD len=%d reason=%s" % (len(data), packet.replace(" ", "_")))
                continue
            # Counted before it is reported: a command sent after the report finds it counted.
            value = self.state.reply_for(packet[2], packet[1])
            report_packet("udp", packet)
            self.state.dump(data, packet)
            if value is not None:
                self.answer_later(packet[0], packet[1], value, addr)

    def answer_later(self, number, ids, value, addr):
        delay = self.state.delay_ms
        if delay > 0:
            timer = threading.Timer(delay / 1000.0, self.answer, (number, ids, value, addr))
            timer.daemon = True
            timer.start()
        else:
            self.answer(number, ids, value, addr)

    def answer(self, number, ids, value, addr):
        with self.state.lock:
            sender = self.other if self.state.other_port else self.sock
            times = 2 if self.state.twice else 1
        record = answer_record(number, ids, value)
        for _ in range(times):
            sender.sendto(record, addr)
            emit("ANSWER number=%d value=%d to=%s:%d from=%d" % (number, value, addr[0], addr[1],
                                                                sender.getsockname()[1]))

    def send_raw(self, data, addr):
        self.sock.sendto(data, addr)
        emit("SENT to=%s:%d len=%d" % (addr[0], addr[1], len(data)))


def multipart_parts(content_type, body):
    """Returns {field name: (file name or None, bytes)} of a multipart/form-data body."""
    boundary = None
    for item in content_type.split(";"):
        item = item.strip()
        if item.lower().startswith("boundary="):
            boundary = item[len("boundary="):].strip('"')
    if not boundary:
        return {}
    parts = {}
    delimiter = b"--" + boundary.encode("latin-1")
    for chunk in body.split(delimiter)[1:]:
        if chunk.startswith(b"--"):
            break
        head, sep, content = chunk.partition(b"\r\n\r\n")
        if not sep:
            continue
        if content.endswith(b"\r\n"):
            content = content[:-2]
        name = filename = None
        for line in head.decode("latin-1").split("\r\n"):
            if line.lower().startswith("content-disposition:"):
                for attr in line.split(";")[1:]:
                    key, _, val = attr.strip().partition("=")
                    if key == "name":
                        name = val.strip('"')
                    elif key == "filename":
                        filename = val.strip('"')
        if name is not None:
            parts[name] = (filename, content)
    return parts


connections = set()
connections_lock = threading.Lock()


def make_handler(state):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass

        def send_json(self, code, obj):
            self.send_text(code, json.dumps(obj))

        def send_text(self, code, text):
            body = text.encode("utf-8")
            self.send_response(code)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def read_body(self):
            length = int(self.headers.get("Content-Length") or 0)
            return self.rfile.read(length) if length > 0 else b""

        def announce(self):
            url = urllib.parse.urlsplit(self.path)
            emit("HTTP %s path=%s query=%s auth=%s" % (self.command, url.path, url.query or "-",
                                                      self.headers.get("Authorization") or "-"))
            return url

        def setup(self):
            super().setup()
            with connections_lock:
                connections.add(self.connection)

        def finish(self):
            try:
                super().finish()
            finally:
                with connections_lock:
                    connections.discard(self.connection)

        def do_GET(self):
            self.announce()
            with state.lock:
                verify = state.verify
            if verify:
                self.send_json(200, {"status": "OK"})
            else:
                self.send_json(404, {"detail": "Not found."})

        def do_POST(self):
            self.announce()
            body = self.read_body()
            parts = multipart_parts(self.headers.get("Content-Type") or "", body)
            for name, (filename, content) in parts.items():
                emit("PART name=%s filename=%s len=%d" % (name, filename if filename is not None else "-",
                                                         len(content)))
            self.classifier_packet(parts, len(body))

        def classifier_packet(self, parts, body_len):
            if "data" not in parts:
                emit("BAD len=%d reason=no_data_part" % body_len)
                self.send_json(400, {"status": "ERROR", "error": "No data"})
                return
            data = parts["data"][1]
            packet = decode_packet(data)
            if isinstance(packet, str):
                emit("BAD len=%d reason=%s" % (len(data), packet.replace(" ", "_")))
                self.send_json(400, {"status": "ERROR", "error": "Bad packet"})
                return
            number, ids, ptype, _ = packet
            with state.lock:
                deny = state.deny
                token = state.token
                delay = state.http_delays.pop(0) if state.http_delays else state.delay_ms
            if token is not None and self.headers.get("Authorization") != "Token " + token:
                deny = True
            # Counted before it is reported: a command sent after the report finds it counted.
            value = None if deny else state.reply_for(ptype, ids)
            report_packet("http", packet)
            state.dump(data, packet)
            if deny:
                emit("REFUSED number=%d reason=not_authorized" % number)
                self.send_json(403, {"status": "ERROR", "error": "Not authorized"})
                return
            if delay > 0:
                time.sleep(delay / 1000.0)
            with state.lock:
                fixed = state.http_answers.get(ptype)
            if fixed is not None:
                emit("ANSWER number=%d via=http body=%s" % (number, fixed))
                self.send_text(200, fixed)
                return
            answer = {"status": "OK"}
            if ptype == 200:
                with state.lock:
                    answer["cl0"], answer["cl1"] = state.scores
            elif ptype in STIMULUS_TYPES:
                answer["stimulus_id"] = value if value is not None else -1
            emit("ANSWER number=%d via=http body=%s" % (number, json.dumps(answer, separators=(",", ":"))))
            self.send_json(200, answer)

    return Handler


def parse_hex(text):
    try:
        return bytes.fromhex(text)
    except ValueError:
        return None


def on_off(word):
    if word == "on":
        return True
    if word == "off":
        return False
    return None


class HttpSide:
    """The HTTP listener, which can go away and come back on the same port."""

    def __init__(self, host, port, state):
        self.host = host
        self.port = port
        self.state = state
        self.server = None

    def open(self):
        http.server.ThreadingHTTPServer.allow_reuse_address = True
        self.server = http.server.ThreadingHTTPServer((self.host, self.port), make_handler(self.state))
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True).start()

    def close(self):
        if self.server is None:
            return
        self.server.shutdown()
        self.server.server_close()
        self.server = None
        with connections_lock:
            open_connections = list(connections)
        for conn in open_connections:
            try:
                conn.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def control(line, state, udp, web):
    words = line.split()
    if not words:
        return True
    cmd, args = words[0], words[1:]
    try:
        if cmd == "quit":
            emit("OK quit")
            return False
        if cmd == "choose" and len(args) == 1:
            state.choose(None if args[0] == "off" else int(args[0]))
        elif cmd == "choose" and len(args) == 3 and args[1] == "after" and int(args[2]) >= 1:
            state.choose(int(args[0]), int(args[2]))
        elif cmd == "reply" and len(args) == 2:
            with state.lock:
                if args[1] == "off":
                    state.replies.pop(int(args[0]), None)
                else:
                    state.replies[int(args[0])] = int(args[1])
        elif cmd == "scores" and len(args) == 2:
            with state.lock:
                state.scores = (int(args[0]), int(args[1]))
                state.replies[200] = None
        elif cmd in ("silent", "twice", "other-port", "deny", "verify") and len(args) == 1 \
                and on_off(args[0]) is not None:
            with state.lock:
                setattr(state, cmd.replace("-", "_"), on_off(args[0]))
        elif cmd == "delay" and len(args) == 1 and 0 <= int(args[0]) <= MAX_DELAY_MS:
            with state.lock:
                state.delay_ms = int(args[0])
        elif cmd == "delays" and args and all(0 <= int(a) <= MAX_DELAY_MS for a in args):
            with state.lock:
                state.http_delays = [int(a) for a in args]
        elif cmd == "http-answer" and len(args) >= 2:
            text = line.strip().split(None, 2)[2]
            with state.lock:
                if text == "off":
                    state.http_answers.pop(int(args[0]), None)
                else:
                    state.http_answers[int(args[0])] = text
        elif cmd == "http" and len(args) == 1 and args[0] in ("away", "back"):
            if args[0] == "away":
                web.close()
            elif web.server is None:
                web.open()
        elif cmd == "dump" and args:
            folder = line.strip().split(None, 1)[1]
            try:
                state.set_dump(None if folder == "off" else folder)
            except OSError as e:
                emit("ERROR cannot dump into %s: %s" % (folder, e))
                return True
        elif cmd == "token" and len(args) == 1:
            with state.lock:
                state.token = None if args[0] == "off" else args[0]
        elif cmd == "answer" and len(args) >= 2:
            with state.lock:
                client = state.last_client
            if client is None:
                emit("ERROR no UDP client yet")
                return True
            udp.answer(int(args[0]), [int(a) for a in args[2:]], int(args[1]), client)
        elif cmd == "raw" and len(args) == 1 and parse_hex(args[0]) is not None:
            with state.lock:
                client = state.last_client
            if client is None:
                emit("ERROR no UDP client yet")
                return True
            udp.send_raw(parse_hex(args[0]), client)
        elif cmd == "manage" and len(args) == 2 and parse_hex(args[1]) is not None:
            udp.send_raw(parse_hex(args[1]), ("127.0.0.1", int(args[0])))
        else:
            emit("ERROR unknown or malformed command: %s" % line.strip())
            return True
    except ValueError:
        emit("ERROR malformed number in: %s" % line.strip())
        return True
    emit("OK %s" % cmd)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default="127.0.0.1", help="loopback address to listen on")
    parser.add_argument("--port", type=int, default=0, help="UDP port (0: pick a free one)")
    parser.add_argument("--http-port", type=int, default=0, help="HTTP port (0: pick a free one)")
    parser.add_argument("--choose", type=int, metavar="CELL",
                        help="answer stimulus packets with this cell (as the command choose CELL)")
    parser.add_argument("--after", type=int, metavar="N",
                        help="with --choose: answer only the N-th packet naming the cell after each new cycle")
    parser.add_argument("--dump", metavar="FOLDER",
                        help="write every packet received to FOLDER (as the command dump FOLDER)")
    args = parser.parse_args()
    if not args.host.startswith("127.") and args.host != "localhost":
        parser.error("only loopback addresses are allowed")
    if args.after is not None and (args.choose is None or args.after < 1):
        parser.error("--after needs --choose and a count of 1 or more")

    state = State()
    if args.choose is not None:
        state.choose(args.choose, args.after)
    if args.dump is not None:
        try:
            state.set_dump(args.dump)
        except OSError as e:
            parser.error("cannot dump into %s: %s" % (args.dump, e))
    udp = UdpSide(args.host, args.port, state)
    web = HttpSide(args.host, args.http_port, state)
    web.open()

    threading.Thread(target=udp.serve, daemon=True).start()
    emit("LISTENING udp %d" % udp.port)
    emit("LISTENING http %d" % web.port)
    emit("READY")

    for line in sys.stdin:
        if not control(line, state, udp, web):
            break
    web.close()
    udp.sock.close()
    udp.other.close()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        pass
