#!/usr/bin/env python3
"""Web-service simulator: a real HTTP server on loopback for the chat program's web-service client.

Prints "LISTENING <port>", then "READY"; afterwards one line per request:
  REQUEST {"method": ..., "path": ..., "query": ..., "auth": ..., "charset": ..., "agent": ..., "form": {...},
           "body": ...}
  EVENT {"body": <raw form body>, "form": {...}}   after the REQUEST line of an application event
"auth", "charset" and "agent" are the headers Authorization, Accept-Charset and User-Agent (null when
absent); "form" holds the decoded fields of a form body (null for other bodies), "body" a form body as
it arrived, still encoded (null for other bodies).

Pictures: GET on any path below /avatar/ or /media/ whose last segment (without its extension) is red,
green, blue or white answers a 2x2 PNG of that colour; "broken" answers bytes that are no picture;
any other name 404. Without a "reply", /api/contact/ lists two people (7 with red.png, 8 with
blue.png), /core/api/chat/ the open chat 100 and the closed chat 101 of which the account is a member,
and /core/api/chat/<id>/ one of them (404 for another id).

Control commands on stdin, one per line:
  push own JSON        answer the waiting (or the next) request on the own channel with JSON
  push open JSON       the same on the open-chats channel
  reply PATH STATUS FRAMING BODY
                       answer every request on PATH (no query) with STATUS and BODY (rest of the line,
                       may be empty); FRAMING: length (Content-Length), chunked (Transfer-Encoding:
                       chunked), close (no Content-Length, the connection closes), short (a
                       Content-Length larger than the body, the connection closes), garbage (BODY is
                       sent as the whole answer, no status line), html (Content-Type text/html, with a
                       Content-Length: a proxy's error page), endless (chunks without end, until the
                       client hangs up)
  unreply PATH         back to the normal answer on PATH
  header LINE          add the header line (such as "Set-Cookie: id=1") to every answer
  unheader             no extra header lines
  framing length|chunked|close
                       how every normal answer is framed (default length)
  slow SECONDS         wait this long before every answer (0: off)
  refuse on|off        every plain answer says "status": "FAIL"
  malformed on|off     every answer's body is text that is not JSON
  away                 close the listening socket and every open connection
  back                 listen again on the same port
  quit                 end
Every command is acknowledged with "DONE <command>".

With --closed-port it also prints "LISTENING closed <port>": a port it holds bound without listening,
so a connection to it is refused (a classifier that is down).
"""

import argparse
import email.policy
import hashlib
import json
import socket
import sys
import threading
import time
from email.parser import BytesParser
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

OUT_LOCK = threading.Lock()


def emit(line):
    with OUT_LOCK:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class State:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Condition()
        self.replies = {}
        self.slow = args.slow
        self.refuse = False
        self.malformed = False
        self.framing = "length"
        self.pending = {"own": [], "open": []}
        self.generation = 0  # bumped by "away": held polls give up
        self.connections = set()
        self.headers = []


STATE = None


def ok(extra=None):
    answer = {"status": "OK"}
    if extra:
        answer.update(extra)
    return answer


# Routes: (method, path) -> handler(handler, form, query) returning (status, JSON value).
def route_login(h, form, query):
    if form.get("username") == STATE.args.login and form.get("password") == STATE.args.password:
        return 200, ok({"token": STATE.args.token, "user_id": STATE.args.user_id})
    return 200, {"status": "FAIL", "message": "wrong login or password"}


def route_user_info(h, form, query):
    return 200, ok({"data": {"user_id": STATE.args.user_id, "first_name": STATE.args.first_name}})


def route_check_online(h, form, query):
    return 200, ok()


def route_write_message(h, form, query):
    extra = {}
    if "chat_id" in form:
        try:
            extra["chat_id"] = int(form["chat_id"])
        except ValueError:
            pass
    return 200, ok(extra)


def route_action(h, form, query):
    return 200, ok()


def route_messages_inchat(h, form, query):
    return 200, ok({"messages_in_chat": []})


def route_predict(h, form, query):
    return 200, ok({"data": [], "endOfWord": "False", "last_word": ""})


def route_unread_inchats(h, form, query):
    return 200, ok({"all_unreaded_in_chats": {}})


def route_news_channels(h, form, query):
    return 200, ok({"data": {}})


def route_news_get(h, form, query):
    return 200, ok({"data": {}})


def route_news_unread(h, form, query):
    return 200, ok({"data": {}})


ROUTES = {
    ("POST", "/api/login/"): route_login,
    ("POST", "/api/get_user_info/"): route_user_info,
    ("GET", "/api/check_online"): route_check_online,
    ("POST", "/api/write_message/"): route_write_message,
    ("POST", "/api/actionsms/"): route_action,
    ("GET", "/core/api/messages_inchat/"): route_messages_inchat,
    ("POST", "/api/predict/"): route_predict,
    ("GET", "/core/api/unread_messages_inchats/"): route_unread_inchats,
    ("GET", "/api/news/channels"): route_news_channels,
    ("GET", "/api/news/get"): route_news_get,
    ("GET", "/api/news/unread"): route_news_unread,
}

# Long-polling channels: path prefix -> channel name. The own channel's path ends in "<user id>.b20".
POLL_PREFIXES = [("/sub/message_channelopen", "open"), ("/sub/message_channel", "own")]


def wait_for_push(channel, generation):
    deadline = time.monotonic() + STATE.args.poll_timeout
    with STATE.lock:
        while not STATE.pending[channel]:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or STATE.generation != generation:
                return None
            STATE.lock.wait(min(remaining, 0.2))
        return STATE.pending[channel].pop(0)


def multipart_fields(content_type, body):
    """Fields of a multipart form; a file part is shown as "file:<file name>:<size>:<sha256 of content>"."""
    message = BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    fields = {}
    if not message.is_multipart():
        return fields
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        data = part.get_payload(decode=True) or b""
        filename = part.get_filename()
        if filename is not None:
            fields[name] = "file:%s:%d:%s" % (filename, len(data), hashlib.sha256(data).hexdigest())
        else:
            fields[name] = data.decode("utf-8", "replace")
    return fields


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def setup(self):
        super().setup()
        with STATE.lock:
            STATE.connections.add(self.connection)
            # A connection accepted before "away" must not take a push meant for the next one.
            self.generation = STATE.generation

    def finish(self):
        try:
            super().finish()
        finally:
            with STATE.lock:
                STATE.connections.discard(self.connection)

    def do_GET(self):
        self.serve("GET")

    def do_POST(self):
        self.serve("POST")

    def serve(self, method):
        parts = urlsplit(self.path)
        body = b""
        length = int(self.headers.get("Content-Length") or 0)
        if length > 0:
            body = self.rfile.read(length)
        form = None
        content_type = self.headers.get("Content-Type") or ""
        raw_form = None
        if method == "POST" and content_type.startswith("multipart/"):
            form = multipart_fields(content_type, body)
        elif method == "POST":
            text = body.decode("utf-8", "replace")
            raw_form = text
            form = {k: v[-1] for k, v in parse_qs(text, keep_blank_values=True).items()}
        emit("REQUEST " + json.dumps({
            "method": method, "path": parts.path, "query": parts.query,
            "auth": self.headers.get("Authorization"), "charset": self.headers.get("Accept-Charset"),
            "agent": self.headers.get("User-Agent"), "form": form, "body": raw_form}, ensure_ascii=False))

        if STATE.slow > 0:
            time.sleep(STATE.slow)
        reply = STATE.replies.get(parts.path)
        if reply:
            self.send_raw(*reply)
            return
        for prefix, channel in POLL_PREFIXES:
            if parts.path.startswith(prefix):
                pushed = wait_for_push(channel, self.generation)
                if pushed is None:
                    self.send_json(200, {"type": "timeout"})
                else:
                    emit("PUSHED " + channel)
                    self.send_body(200, pushed.encode("utf-8"), STATE.framing)
                return
        self.body = body
        handler = ROUTES.get((method, parts.path)) or prefix_route(method, parts.path)
        if handler is None:
            self.send_json(404, {"status": "FAIL", "message": "no such route"})
            return
        status, answer = handler(self, form or {}, parse_qs(parts.query))
        if isinstance(answer, bytes):
            self.send_body(status, answer, STATE.framing)
            return
        if STATE.refuse and isinstance(answer, dict) and "status" in answer:
            answer = {"status": "FAIL", "message": "refused"}
        self.send_json(status, answer)

    def send_json(self, status, answer):
        self.send_body(status, json.dumps(answer, ensure_ascii=False).encode("utf-8"), STATE.framing)

    def send_raw(self, status, framing, body):
        self.send_body(status, body.encode("utf-8"), framing)

    def send_body(self, status, body, framing):
        if STATE.malformed:
            body = b"{\"status\": \"OK\", broken"
        if framing == "garbage":
            self.wfile.write(body)
            self.close_connection = True
            return
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8" if framing == "html" else "application/json; charset=utf-8")
        for line in STATE.headers:
            name, _, value = line.partition(":")
            self.send_header(name.strip(), value.strip())
        if framing == "endless":
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            piece = b"x" * 65536
            try:
                while True:
                    self.wfile.write(b"%X\r\n%s\r\n" % (len(piece), piece))
            except OSError:
                emit("HUNG UP")
            self.close_connection = True
            return
        if framing == "chunked":
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for i in range(0, len(body), 7):
                piece = body[i:i + 7]
                self.wfile.write(b"%X\r\n%s\r\n" % (len(piece), piece))
                self.wfile.flush()
            self.wfile.write(b"0\r\n\r\n")
        elif framing == "close":
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True
        elif framing == "short":
            self.send_header("Content-Length", str(len(body) + 50))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        self.wfile.flush()


class Server:
    def __init__(self, host, port):
        self.host = host
        self.port = port
        self.httpd = None
        self.thread = None

    def open(self):
        ThreadingHTTPServer.allow_reuse_address = True
        ThreadingHTTPServer.daemon_threads = True
        self.httpd = ThreadingHTTPServer((self.host, self.port), Handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        self.thread.start()

    def close(self):
        if self.httpd is None:
            return
        self.httpd.shutdown()
        self.httpd.server_close()
        self.httpd = None
        with STATE.lock:
            STATE.generation += 1
            STATE.lock.notify_all()
            connections = list(STATE.connections)
        for conn in connections:
            try:
                conn.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def control(server):
    for raw in sys.stdin:
        line = raw.rstrip("\n")
        words = line.split(" ", 1)
        cmd = words[0]
        rest = words[1] if len(words) > 1 else ""
        if cmd == "push":
            channel, _, text = rest.partition(" ")
            with STATE.lock:
                STATE.pending.setdefault(channel, []).append(text)
                STATE.lock.notify_all()
        elif cmd == "reply":
            fields = rest.split(" ", 3)
            while len(fields) < 4:
                fields.append("")
            STATE.replies[fields[0]] = (int(fields[1]), fields[2], fields[3])
        elif cmd == "header":
            STATE.headers.append(rest)
        elif cmd == "unheader":
            STATE.headers = []
        elif cmd == "unreply":
            STATE.replies.pop(rest, None)
        elif cmd == "framing":
            STATE.framing = rest
        elif cmd == "slow":
            STATE.slow = float(rest or 0)
        elif cmd == "refuse":
            STATE.refuse = rest == "on"
        elif cmd == "malformed":
            STATE.malformed = rest == "on"
        elif cmd == "away":
            server.close()
        elif cmd == "back":
            server.open()
        elif cmd == "quit":
            emit("DONE quit")
            break
        elif cmd in WORLD_COMMANDS:
            if not WORLD_COMMANDS[cmd](rest):
                continue
        elif cmd:
            emit("UNKNOWN " + line)
            continue
        else:
            continue
        emit("DONE " + cmd)


# Classifier list, calibration upload and application events. Their answers carry no "status": the
# client judges them by the HTTP status alone.
CLASSIFIERS = [
    {"id": 1, "url": "http://127.0.0.1:9/classify/", "description": "first classifier"},
    {"id": 2, "url": "http://127.0.0.1:9/second/", "description": "second classifier"},
]


def route_classificator_list(h, form, query):
    return 200, {"count": len(CLASSIFIERS), "results": CLASSIFIERS}


def route_calibration_upload(h, form, query):
    return 201, {"id": 1, "record_type": form.get("record_type")}


def route_event(h, form, query):
    # The raw body as well, so that its encoding can be checked byte for byte.
    emit("EVENT " + json.dumps({"body": h.body.decode("latin-1"), "form": form}, ensure_ascii=False))
    return 201, {"id": 1}


ROUTES.update({
    ("GET", "/core/api/classificator/"): route_classificator_list,
    ("POST", "/core/api/classificatorbdf/"): route_calibration_upload,
    ("POST", "/api/event/"): route_event,
})

# ---------------------------------------------------------------------------------------------------
# Contacts, chats, history, unread counts, news feeds and pictures

import struct  # noqa: E402
import zlib  # noqa: E402

PICTURE_COLOURS = {"red": (255, 0, 0), "green": (0, 255, 0), "blue": (0, 0, 255), "white": (255, 255, 255)}


def png_picture(rgb, size=2):
    """A size x size PNG of one colour, written from the PNG format (8-bit RGB, no filter)."""
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgb) * size for _ in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def path_tail(h):
    """The last segment of the request path, query left out."""
    return h.path.split("?", 1)[0].rstrip("/").rsplit("/", 1)[-1]


def path_id(h):
    """The number that ends the request path; 0 when it ends in no number."""
    try:
        return int(path_tail(h))
    except ValueError:
        return 0


def route_picture(h, form, query):
    name = path_tail(h).split(".", 1)[0]
    if name in PICTURE_COLOURS:
        return 200, png_picture(PICTURE_COLOURS[name])
    if name == "broken":
        return 200, b"this is not a picture"
    return 404, b"no such picture"


def own_address(h):
    return "http://%s:%d" % h.server.server_address[:2]


def route_contacts(h, form, query):
    return 200, ok({
        "contacts": {"1": {"contact_user": 7, "contact_username": "ivan", "contact_first_name": "Иван",
                           "contact_last_name": "Петров", "photo_link": "red.png", "account_types": [1, 3]}},
        "my_subscribes": {},
        "subscribers": {"1": {"contact_user": 8, "contact_username": "olga", "contact_first_name": "Ольга",
                              "contact_last_name": "", "photo_link": "blue.png", "account_types": []}}})


def chat_entry(h, chat_id):
    if chat_id == 100:
        return {"id": 100, "name": "Семья", "picture": own_address(h) + "/media/green.png", "opened": True}
    if chat_id == 101:
        user = str(STATE.args.user_id)
        return {"id": 101, "name": "Врачи", "picture": own_address(h) + "/media/white.png", "opened": False,
                "users": {user: 1, "9": 0}, "readed": {user: 55}, "unreaded": {}}
    return None


def route_chats(h, form, query):
    # Header mode: the chat list carries no "status".
    return 200, {"count": 2, "results": [chat_entry(h, 100), chat_entry(h, 101)]}


def route_chat(h, form, query):
    chat_id = path_id(h)
    entry = chat_entry(h, chat_id)
    if entry is None:
        return 404, {"detail": "not found"}
    return 200, entry


def route_last_messages(h, form, query):
    return 200, ok({"messages": []})


def route_unreaded_count(h, form, query):
    return 200, ok({"data": {}})


ROUTES.update({
    ("GET", "/api/contact/"): route_contacts,
    ("GET", "/core/api/chat/"): route_chats,
    ("GET", "/api/get_last_messages/"): route_last_messages,
    ("GET", "/api/unreaded_count/"): route_unreaded_count,
})

# (method, path prefix) -> handler, tried in order when no route matches the whole path.
PREFIX_ROUTES = [
    ("GET", "/avatar/", route_picture),
    ("GET", "/media/", route_picture),
    ("GET", "/core/api/chat/", route_chat),
]


def prefix_route(method, path):
    for route_method, prefix, handler in PREFIX_ROUTES:
        if method == route_method and path.startswith(prefix):
            return handler
    return None


# ---------------------------------------------------------------------------------------------------
# The chat world: what other members write ("incoming"), the stored histories and unread counts, and
# the two-member chat the server makes for the first message written to a person.

import datetime  # noqa: E402

__doc__ += """
The chat world, on top of the answers above (a "reply" still overrides any of its routes):
  incoming ID TEXT     a message TEXT from another member: into chat ID when ID is a chat (100, 101 or
                       one made below), else from person ID into the account's two-member chat with
                       them (made then). It is stored in that chat's history, raises its unread count
                       and pushes {"type": "message", "from": "ID"} on the own channel (on the
                       open-chats channel for the open chat 100). Prints "INCOMING {...}" first.
  GET /core/api/messages_inchat/?chat_id=C&recent=N
                       the newest N stored messages of chat C, written and incoming, oldest first;
                       C's unread count becomes 0
  GET /core/api/unread_messages_inchats/
                       the unread count of every chat
  POST /api/write_message/
                       a message with "chat_id" is stored in that chat; one with "to_user_id" goes to
                       the account's closed two-member chat with that person (account and person; ids
                       from 1001), made at the first message, and the answer carries its "chat_id";
                       from then on /core/api/chat/ and /core/api/chat/<id>/ list it; a made chat
                       prints "CHAT MADE {"chat": ..., "person": ...}"
  Who writes: person 7 is Иван Петров, 8 Ольга, 9 Мария Соколова (the member writing in chats 100 and
  101), any other person "Собеседник <id>". Message times are UTC, as "YYYY-MM-DDThh:mm:ss.ffffffZ".
  Refused or malformed answers ("refuse on", "malformed on") store nothing and zero no count.
"""

OPEN_CHATS = {100}
LISTED_CHATS = (100, 101)
CHAT_MEMBER = 9  # who writes in the chats 100 and 101
PEOPLE = {7: ("Иван", "Петров"), 8: ("Ольга", ""), 9: ("Мария", "Соколова")}
FIRST_MADE_CHAT = 1001
FIRST_MESSAGE_ID = 1000  # above chat 101's last read message


def person_name(person):
    return PEOPLE.get(person, ("Собеседник", str(person)))


class ChatWorld:
    def __init__(self):
        self.lock = threading.Lock()
        self.histories = {}  # chat id -> [message]
        self.unread = {}  # chat id -> count
        self.person_chats = {}  # person id -> chat id
        self.made = {}  # chat id -> person id
        self.next_chat = FIRST_MADE_CHAT
        self.next_message = FIRST_MESSAGE_ID

    def is_chat(self, chat_id):
        return chat_id in LISTED_CHATS or chat_id in self.made

    def chat_with(self, person):
        """The account's two-member chat with the person, made at the first need (lock held)."""
        chat_id = self.person_chats.get(person)
        if chat_id is None:
            while self.next_chat in LISTED_CHATS:
                self.next_chat += 1
            chat_id = self.next_chat
            self.next_chat += 1
            self.person_chats[person] = chat_id
            self.made[chat_id] = person
            emit("CHAT MADE " + json.dumps({"chat": chat_id, "person": person}))
        return chat_id

    def store(self, chat_id, sender, first, last, text):
        """Appends a message to the chat's history (lock held); returns its id."""
        message_id = self.next_message
        self.next_message += 1
        stamp = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.%fZ")
        self.histories.setdefault(chat_id, []).append({
            "id": message_id, "from_user_id": sender, "create_time": stamp, "text": text,
            "from_user__first_name": first, "from_user__last_name": last})
        return message_id

    def made_entry(self, h, chat_id):
        person = self.made[chat_id]
        first, last = person_name(person)
        user = str(STATE.args.user_id)
        return {"id": chat_id, "name": (first + " " + last).strip(), "picture": own_address(h) + "/media/blue.png",
                "opened": False, "users": {user: 1, str(person): 0}, "readed": {user: 0}, "unreaded": {}}


WORLD = ChatWorld()


def world_incoming(rest):
    """Control command "incoming ID TEXT"; False (and an ERROR line) when ID is no positive number."""
    word, _, text = rest.partition(" ")
    try:
        given = int(word)
    except ValueError:
        given = 0
    if given <= 0:
        emit("ERROR incoming needs a positive id: " + rest)
        return False
    with WORLD.lock:
        if WORLD.is_chat(given):
            chat_id = given
            sender = WORLD.made.get(chat_id, CHAT_MEMBER)
        else:
            chat_id = WORLD.chat_with(given)
            sender = given
        first, last = person_name(sender)
        message_id = WORLD.store(chat_id, sender, first, last, text)
        WORLD.unread[chat_id] = WORLD.unread.get(chat_id, 0) + 1
        unread = WORLD.unread[chat_id]
    channel = "open" if chat_id in OPEN_CHATS else "own"
    emit("INCOMING " + json.dumps({"chat": chat_id, "from": given, "id": message_id, "channel": channel,
                                   "unread": unread}))
    with STATE.lock:
        STATE.pending[channel].append(json.dumps({"type": "message", "from": str(given)}))
        STATE.lock.notify_all()
    return True


WORLD_COMMANDS = {"incoming": world_incoming}


def answer_delivered():
    return not (STATE.refuse or STATE.malformed)


def query_int(query, name, default):
    try:
        return int(query.get(name, [""])[-1])
    except ValueError:
        return default


def route_world_messages_inchat(h, form, query):
    chat_id = query_int(query, "chat_id", 0)
    recent = query_int(query, "recent", 0)
    with WORLD.lock:
        history = WORLD.histories.get(chat_id, [])
        messages = history[-recent:] if recent > 0 else []
        if answer_delivered() and chat_id in WORLD.unread:
            WORLD.unread[chat_id] = 0
    return 200, ok({"messages_in_chat": messages})


def route_world_unread_inchats(h, form, query):
    with WORLD.lock:
        chats = sorted(set(LISTED_CHATS) | set(WORLD.made) | set(WORLD.unread))
        counts = {str(c): {"unreaded": WORLD.unread.get(c, 0)} for c in chats}
    return 200, ok({"all_unreaded_in_chats": counts})


def route_world_write_message(h, form, query):
    status, answer = route_write_message(h, form, query)
    if not answer_delivered():
        return status, answer  # a refused message is not kept
    text = form.get("message", "")
    user = STATE.args.user_id
    with WORLD.lock:
        try:
            if "to_user_id" in form:
                chat_id = WORLD.chat_with(int(form["to_user_id"]))
                answer["chat_id"] = chat_id
            else:
                chat_id = int(form["chat_id"])
        except (KeyError, ValueError):
            return status, answer
        WORLD.store(chat_id, user, STATE.args.first_name, "", text)
    return status, answer


def world_chats_over(base):
    """The chat list of base with the chats the server made appended."""
    def route(h, form, query):
        status, answer = base(h, form, query)
        with WORLD.lock:
            made = [WORLD.made_entry(h, c) for c in sorted(WORLD.made)]
        if made and isinstance(answer, dict):
            results = list(answer.get("results", [])) + made
            answer = dict(answer, results=results, count=len(results))
        return status, answer
    return route


def world_chat_over(base):
    """One chat: a chat the server made, else what base answers."""
    def route(h, form, query):
        chat_id = path_id(h)
        with WORLD.lock:
            if chat_id in WORLD.made:
                return 200, WORLD.made_entry(h, chat_id)
        return base(h, form, query)
    return route


# The chat list and the single chat are registered with the data file's layer below.
ROUTES.update({
    ("GET", "/core/api/messages_inchat/"): route_world_messages_inchat,
    ("GET", "/core/api/unread_messages_inchats/"): route_world_unread_inchats,
    ("POST", "/api/write_message/"): route_world_write_message,
})


# Predictor: the completions of the last word of "string" from a small word list, each without the
# typed beginning, at most four, with that word as "last_word" (scripted replies still win).
PREDICT_WORDS = [
    "ПРИВЕТ", "ПРИВЕТСТВУЮ", "ПРОСТИ", "ПРОШУ", "ПРИХОДИ", "ПОКА", "ПОМОГИ", "ПОЗВОНИ", "ПИТЬ",
    "СПАСИБО", "СПАТЬ", "СКОРО", "ДА", "ДАВАЙ", "ДОБРЫЙ", "ДОМОЙ", "НЕТ", "ХОРОШО", "ХОЧУ",
    "HELLO", "HELP", "HOME", "HOW", "THANKS", "THANK", "YES", "NO", "WATER", "WANT",
]


def route_predict_words(h, form, query):
    words = form.get("string", "").upper().split()
    last = words[-1] if words else ""
    found = [w[len(last):] for w in PREDICT_WORDS if last and w.startswith(last) and w != last][:4]
    return 200, ok({"data": found, "endOfWord": "False", "last_word": last})


ROUTES.update({("POST", "/api/predict/"): route_predict_words})

# ---------------------------------------------------------------------------------------------------
# Contacts, history, news and browser screens: a data file of the world, and pages for the browser.

__doc__ += """
--data FILE            a JSON file of the world, served on the routes above instead of their fixed
                       answers (every key may be left out; ids may be above 2^32; names and texts
                       are sent as written, markup included):
  {"contacts": [{"id": 7, "first_name": "..", "last_name": "..", "username": "..", "photo": "red.png"}],
   "chats": [{"id": 100, "name": "..", "picture": "green.png", "opened": true}],
   "histories": {"100": [{"from": 9, "first_name": "..", "last_name": "..", "text": "..",
                          "time": "2026-01-02T10:30:00.000000Z"}]},
   "unread": {"100": 3},
   "feeds": [{"id": 2, "name": "..", "unread": 1, "news_count": 3}],
   "news": {"2": [{"id": 1, "text": "..", "url": "http://..", "show_time": 10,
                   "date": "2026-01-02T10:30:00Z"}]},
   "classifiers": [{"id": 1, "url": "http://127.0.0.1:PORT/classify/", "description": ".."}]}
  "classifiers" is the classifier list as served (an empty list: none offered).
  A photo or picture without "://" is a picture of this server (/media/NAME). The histories and
  unread counts become the chat world's (answered by the chat id of the query); /api/news/get
  answers the items of the feed named by its "channel" query.
Pages for the browser, each request logged as a REQUEST line like every other:
  GET /page/colour/NAME  an HTML page filled with the colour NAME (red, green, blue, white or a
                         CSS colour name of letters only)
  GET /page/endless      an HTML answer that never ends (chunks until the client hangs up)
"""

DATA = {}


def load_data(path):
    """Reads the data file into the world; exits with a message when it is no JSON object."""
    global DATA
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as error:
        sys.exit("websim: cannot read the data file %s: %s" % (path, error))
    if not isinstance(data, dict):
        sys.exit("websim: the data file %s holds no JSON object" % path)
    histories, unread = {}, {}
    try:
        for chat_id, messages in data.get("histories", {}).items():
            histories[int(chat_id)] = [{
                "id": m.get("id"), "from_user_id": m.get("from", 0),
                "create_time": m.get("time", "2026-01-01T00:00:00.000000Z"), "text": m.get("text", ""),
                "from_user__first_name": m.get("first_name", ""),
                "from_user__last_name": m.get("last_name", "")} for m in messages]
        for chat_id, count in data.get("unread", {}).items():
            unread[int(chat_id)] = int(count)
    except (AttributeError, TypeError, ValueError) as error:
        sys.exit("websim: cannot read the data file %s: %s" % (path, error))
    DATA = data
    with WORLD.lock:
        for chat_id, messages in histories.items():
            for m in messages:
                WORLD.next_message += 1
                if m["id"] is None:
                    m["id"] = WORLD.next_message
                WORLD.histories.setdefault(chat_id, []).append(m)
        WORLD.unread.update(unread)


def picture_address(h, name):
    return name if "://" in name else own_address(h) + "/media/" + name


def data_chat_entry(h, chat):
    user = str(STATE.args.user_id)
    return {"id": chat["id"], "name": chat.get("name", ""), "picture": picture_address(h, chat.get("picture", "")),
            "opened": bool(chat.get("opened", False)), "users": {user: 1}, "readed": {user: 0}, "unreaded": {}}


def with_data(key, data_route, fallback):
    """The route answers from the data file when it holds key, else as before."""
    def route(h, form, query):
        if key in DATA:
            return data_route(h, form, query)
        return fallback(h, form, query)
    return route


def data_contacts(h, form, query):
    contacts = {}
    for n, c in enumerate(DATA["contacts"], 1):
        contacts[str(n)] = {"contact_user": c["id"], "contact_username": c.get("username", ""),
                            "contact_first_name": c.get("first_name", ""),
                            "contact_last_name": c.get("last_name", ""), "photo_link": c.get("photo", ""),
                            "account_types": c.get("account_types", [])}
    return 200, ok({"contacts": contacts, "my_subscribes": {}, "subscribers": {}})


def data_chats(h, form, query):
    results = [data_chat_entry(h, c) for c in DATA["chats"]]
    return 200, {"count": len(results), "results": results}


def data_chat(h, form, query):
    chat_id = path_id(h)
    for chat in DATA["chats"]:
        if chat["id"] == chat_id:
            return 200, data_chat_entry(h, chat)
    return 404, {"detail": "not found"}


def data_feeds(h, form, query):
    return 200, ok({"data": {str(f["id"]): {"name": f.get("name", ""), "up_to_date": f.get("unread", 0),
                                            "news_count": f.get("news_count", 0)} for f in DATA["feeds"]}})


def data_feed_unread(h, form, query):
    return 200, ok({"data": {str(f["id"]): f.get("unread", 0) for f in DATA["feeds"]}})


def data_news(h, form, query):
    channel = query.get("channel", [""])[-1]
    items = DATA["news"].get(channel, [])
    return 200, ok({"data": {str(n.get("id", k + 1)): {"text": n.get("text", ""), "url": n.get("url", ""),
                                                       "url_show_time": n.get("show_time", 10),
                                                       "date": n.get("date", "2026-01-01T00:00:00Z")}
                             for k, n in enumerate(items)}})


class FramedBytes(bytes):
    """An answer body that names its own framing (a page is HTML, whatever "framing" says)."""
    framing = "html"


def endless_page():
    page = FramedBytes(b"")
    page.framing = "endless"
    return page


_plain_send_body = Handler.send_body


def send_framed_body(self, status, body, framing):
    _plain_send_body(self, status, body, body.framing if isinstance(body, FramedBytes) else framing)


Handler.send_body = send_framed_body


def route_page(h, form, query):
    name = path_tail(h)
    if h.path.startswith("/page/endless"):
        return 200, endless_page()
    if not h.path.startswith("/page/colour/") or not name.isalpha():
        return 404, b"no such page"
    page = ('<!DOCTYPE html><html><head><title>%s</title><style>html,body{margin:0;height:100%%;'
            'background:%s}</style></head><body></body></html>' % (name, name))
    return 200, FramedBytes(page.encode("ascii"))


def data_classifiers(h, form, query):
    return 200, {"count": len(DATA["classifiers"]), "results": DATA["classifiers"]}


ROUTES.update({
    ("GET", "/core/api/classificator/"): with_data("classifiers", data_classifiers,
                                                   ROUTES[("GET", "/core/api/classificator/")]),
    ("GET", "/api/contact/"): with_data("contacts", data_contacts, ROUTES[("GET", "/api/contact/")]),
    # The chats the server makes lie over the data file's chats, so a made chat is listed and read.
    ("GET", "/core/api/chat/"): world_chats_over(with_data("chats", data_chats, route_chats)),
    ("GET", "/api/news/channels"): with_data("feeds", data_feeds, ROUTES[("GET", "/api/news/channels")]),
    ("GET", "/api/news/unread"): with_data("feeds", data_feed_unread, ROUTES[("GET", "/api/news/unread")]),
    ("GET", "/api/news/get"): with_data("news", data_news, ROUTES[("GET", "/api/news/get")]),
})
PREFIX_ROUTES.insert(0, ("GET", "/core/api/chat/", world_chat_over(with_data("chats", data_chat, route_chat))))
PREFIX_ROUTES.insert(0, ("GET", "/page/", route_page))
# ---- end of contacts, history, news and browser screens -------------------------------------------


def main():
    global STATE
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--login", default="user")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--token", default="tok-0123456789abcdef")
    parser.add_argument("--user-id", type=int, default=42)
    parser.add_argument("--first-name", default="Анна")
    parser.add_argument("--poll-timeout", type=float, default=10.0, help="seconds a long poll is held")
    parser.add_argument("--slow", type=float, default=0.0, help="seconds before every answer")
    parser.add_argument("--closed-port", action="store_true", help="also hold a port that refuses connections")
    parser.add_argument("--data", help="JSON file of contacts, chats, histories, feeds and news")
    args = parser.parse_args()
    if args.data:
        load_data(args.data)
    if not args.host.startswith("127."):
        parser.error("only loopback addresses")
    STATE = State(args)
    server = Server(args.host, args.port)
    server.open()
    emit("LISTENING %d" % server.port)
    if args.closed_port:
        # Bound, never listening: nobody else can take the port while connections to it are refused.
        closed = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        closed.bind((args.host, 0))
        emit("LISTENING closed %d" % closed.getsockname()[1])
    emit("READY")
    control(server)
    server.close()


if __name__ == "__main__":
    main()
