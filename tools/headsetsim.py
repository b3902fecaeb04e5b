#!/usr/bin/env python3
"""Simulator of the Vesk8 EEG headset: a TCP server speaking the headset's framed protocol.

The device connects, sends one-line commands ("start -protect eeg.rate R", "stop", "sync", each ended
by CR LF) and receives a framed stream: a 40-byte time-sync text, one header packet (a ready BDF header)
and data packets (one BDF data record each). Every frame is

    magic AA 55 AA 55 | length (2, LE, whole packet) | type (1 header, 2 data) | counter | payload | CRC (4, LE)

with the CRC-32/MPEG-2 computed over the bytes each widened to a big-endian 32-bit word.

Standard output (one line per event; tests assert on these):
    LISTENING <port>, READY                 once the socket listens
    CONNECTED <peer>, DISCONNECTED, DROPPED client connection events
    COMMAND <hex> <text>                    every command line received, exact bytes in hex
    START rate=<R>, STOP, SYNC              what a command did
    BADRATE <text>, UNKNOWN <text>          a command refused (nothing is sent)
    SENT TIMESYNC|HEADER|DATA|GARBAGE ...   everything queued, with counter, bytes and fault
    WROTE <bytes>                           one write to the socket done (what one write joins)
    MUTED <bytes>                           one write held back by "mute on" (nothing sent)
    OK <control>, ERROR <text>              a control command done or refused

Control commands on standard input, one per line:
    send [N]                 send N data packets (default 1) in one write
    stream on|off            send a data packet every 100 ms x F (the clock scale) while started
    clock F                  clock scale from the next packet on: packets every 100 ms x F of the host
                             clock (F = 1.005: a headset clock 0.5 % slow); samples keep their rate
    timesync                 send the 40-byte time-sync text now
    header                   send the header packet now
    garbage N                send N bytes that hold no magic
    counter V                counter of the next data packet (0-255)
    skip [K]                 the next data packet skips K counter values (default 1)
    corrupt FIELD [N]        damage the next data packet (the next N): magic, length, type, crc or payload
    corrupt-header FIELD     damage the next header packet the same way
    split N [MS]             write the next data packet as its first N bytes, the rest MS ms later (100)
    truncate N               write only the first N bytes of the next data packet
    drop                     close the connection to the device
    mute on|off              accept connections and send nothing (writes are dropped, commands still
                             read): a connection attempt that hangs
    eeg C RAW|pattern|ramp   raw 24-bit value of EEG channel C (1-8) in every sample, the pattern, or
                             the ramp: 50 x the sample's device time in ms, modulo 2^23 (device time:
                             the packet's block time + i x 1000 / rate for sample i), so an epoch shows
                             which samples it holds; or clock: 50 x the host CLOCK_MONOTONIC ms at
                             which the sample is due, modulo 2^23 (a packet is due when its last
                             sample is; the samples before it 1000 / rate x F ms apart)
    eeg C sine HZ MICROVOLTS [HZ MICROVOLTS ...]
                             channel C carries the sum of these sines (amplitudes in microvolts, in
                             the variant's EEG scale) at each sample's device time
    imp J RAW                raw impedance value J (0-7 channels, 8 reference, 9 N electrode)
    gsr RAW|pattern          raw value of every GSR sample, or the pattern (vesk8map only)
    ppg RAW|pattern          raw value of every PPG sample, or the pattern (vesk8map only)
    fw TEXT|none             "FW Version" member of the annotation (default 1.2)
    battery TEXT|none        "Battery %" member (default 85)
    blocktime V|none         "Block's Time" of the next packet (default: 0, then +100 per packet)
    annotation-hex HEX|auto  annotation block bytes given literally (NUL-padded to 90), or generated
    quit                     exit

Variants (--variant): vesk8, the 8-channel headset (22 signals; 250, 500 or 1000 samples per second),
and vesk8map, which adds skin conductance "ADS_KGR" and pulse "ADS_PPG" (24 signals; 250 or 500 only):
header packet 6412 bytes, data packets 927 or 1527 bytes.

Recurring faults (command line, for demos and soak runs), counted over the data packets sent:
    --corrupt-every N, --skip-every N, --split-every N, --truncate-every N, --drop-after N

Default payload: EEG channel c sample i holds raw c * 1000 + i; all impedances raw 1000 (6.7 kOhm);
accelerometer zeros; GSR sample j raw 1000 + j and PPG sample j raw 2000 + j (vesk8map); annotation
{"FW Version": "1.2", "Battery %": "85", "Block's Time": "<t>"}.
"""

import argparse
import json
import math
import os
import select
import socket
import sys
import time

MAGIC = b"\xAA\x55\xAA\x55"
RAMP = "ramp"
SINE = "sine"
CLOCK = "clock"
RAMP_STEP_PER_MS = 50
RAMP_MODULUS = 1 << 23
TYPE_HEADER = 1
TYPE_DATA = 2
TIME_SYNC_LENGTH = 40
# A streamed packet is built this long before it is due, so it leaves on time on a busy machine.
STREAM_LEAD = 0.03
ANNOTATION_LENGTH = 90
POLY = 0x04C11DB7


def _crc_table():
    table = []
    for i in range(256):
        crc = i << 24
        for _ in range(8):
            crc = ((crc << 1) ^ POLY) & 0xFFFFFFFF if crc & 0x80000000 else (crc << 1) & 0xFFFFFFFF
        table.append(crc)
    return table


CRC_TABLE = _crc_table()


def crc32_mpeg2_words(data):
    """CRC-32/MPEG-2 over every byte sent as the big-endian word 00 00 00 b. Table-driven: a packet
    built bit by bit took longer than a sample, so it left the simulator late."""
    crc = 0xFFFFFFFF
    table = CRC_TABLE
    for b in data:
        for byte in (0, 0, 0, b):
            crc = ((crc << 8) & 0xFFFFFFFF) ^ table[((crc >> 24) ^ byte) & 0xFF]
    return crc


def encode24(raw):
    if raw < -8388608 or raw > 8388607:
        raise ValueError("raw value outside 24 bits: %d" % raw)
    return (raw & 0xFFFFFF).to_bytes(3, "little")


def frame(packet_type, counter, payload):
    length = len(payload) + 12
    body = MAGIC + length.to_bytes(2, "little") + bytes([packet_type, counter & 0xFF]) + payload
    return body + crc32_mpeg2_words(body).to_bytes(4, "little")


def field(text, width):
    return text.encode("latin-1")[:width].ljust(width, b" ")


class Vesk8Layout:
    """Sizes and content of the 8-channel headset's packets; a variant adds its own class."""

    name = "vesk8"
    rates = (250, 500, 1000)
    # One raw EEG step in microvolts: raw x 0.000447 / 10 / 1000 V.
    eeg_microvolts_per_raw = 0.0447
    eeg_labels = ["ADS_ch%d" % (i + 1) for i in range(8)]

    def signals(self, n):
        rows = [(label, "EEG electrode", "mV", n) for label in self.eeg_labels]
        rows += [(label, "EEG electrode", "mg", 5) for label in ("ACC_X", "ACC_Y", "ACC_Z")]
        rows += [("EEG_RX_ch%d" % (i + 1), "EEG electrode", "kOhm", 1) for i in range(8)]
        rows += [("EEG_RX_ref", "EEG electrode", "kOhm", 1), ("EEG_RX_N", "EEG electrode", "kOhm", 1)]
        rows += self.extra_signals()
        rows += [("BDF Annotations", "BDF Annotations", "", 30)]
        return rows

    def extra_signals(self):
        return []

    def extra_payload(self, content):
        return b""

    def header(self, rate):
        n = rate // 10
        rows = self.signals(n)
        count = len(rows)
        out = b"\xFF" + field("BIOSEMI", 7) + field("X X X X", 80) + field("Startdate X X X X", 80)
        out += field(time.strftime("%d.%m.%y"), 8) + field(time.strftime("%H.%M.%S"), 8)
        out += field(str(256 * (count + 1)), 8) + field("24BIT", 44) + field("-1", 8) + field("0.1", 8)
        out += field(str(count), 4)
        annotation = [r[0] == "BDF Annotations" for r in rows]
        out += b"".join(field(r[0], 16) for r in rows)
        out += b"".join(field(r[1], 80) for r in rows)
        out += b"".join(field(r[2], 8) for r in rows)
        out += b"".join(field("-2" if a else "-8388608", 8) for a in annotation)
        out += b"".join(field("1" if a else "8388607", 8) for a in annotation)
        out += b"".join(field("-32768" if a else "-8388608", 8) for a in annotation)
        out += b"".join(field("32767" if a else "8388607", 8) for a in annotation)
        out += b"".join(field("" if a else "No filtering", 80) for a in annotation)
        out += b"".join(field(str(r[3]), 8) for r in rows)
        out += b"".join(field("", 32) for _ in rows)
        return out

    def payload(self, rate, content):
        n = rate // 10
        out = bytearray()
        for c in range(1, 9):
            for i in range(n):
                out += encode24(content.eeg_raw(c, i, rate))
        out += bytes(45)
        for j in range(10):
            out += encode24(content.imp[j])
        out += self.extra_payload(content)
        out += content.annotation_block()
        return bytes(out)


class Vesk8MapLayout(Vesk8Layout):
    """The 24-signal variant: skin conductance (GSR) and pulse (PPG), 25 samples each, before the
    annotation block; 250 or 500 samples per second only."""

    name = "vesk8map"
    rates = (250, 500)
    eeg_microvolts_per_raw = 0.447  # the EEG divisor is 1 here

    def extra_signals(self):
        return [("ADS_KGR", "EEG electrode", "mV", 25), ("ADS_PPG", "EEG electrode", "mV", 25)]

    def extra_payload(self, content):
        out = bytearray()
        for values, base in ((content.gsr, 1000), (content.ppg, 2000)):
            for j in range(25):
                out += encode24(values if values is not None else base + j)
        return bytes(out)


VARIANTS = {"vesk8": Vesk8Layout, "vesk8map": Vesk8MapLayout}


class Content:
    """What the next data packet carries."""

    def __init__(self):
        self.eeg = {}  # channel -> one raw value, or RAMP
        self.imp = [1000] * 10
        self.gsr = None  # one raw value for every GSR sample, or None for the pattern
        self.ppg = None
        self.fw = "1.2"
        self.battery = "85"
        self.block_time = 0.0
        self.fixed_block_time = None
        self.send_block_time = True
        self.literal_annotation = None
        self.due_ms = 0.0  # host CLOCK_MONOTONIC ms at which the packet being built is due
        self.scale = 1.0

    def device_time(self):
        """Block time of the packet being built, in ms."""
        return self.fixed_block_time if self.fixed_block_time is not None else self.block_time

    def eeg_raw(self, channel, i, rate):
        value = self.eeg.get(channel)
        if value is None:
            return channel * 1000 + i
        if isinstance(value, tuple) and value[0] == SINE:
            t = (self.device_time() + i * 1000.0 / rate) / 1000.0
            raw = sum(a * math.sin(2 * math.pi * hz * t) for hz, a in value[1])
            return max(-8388608, min(8388607, int(round(raw))))
        if value == RAMP:
            return int(round(RAMP_STEP_PER_MS * (self.device_time() + i * 1000.0 / rate))) % RAMP_MODULUS
        if value == CLOCK:
            last = rate // 10 - 1
            due = self.due_ms - (last - i) * 1000.0 / rate * self.scale
            return int(round(RAMP_STEP_PER_MS * due)) % RAMP_MODULUS
        return value

    def annotation_block(self):
        if self.literal_annotation is not None:
            text = self.literal_annotation
        else:
            members = {}
            if self.fw is not None:
                members["FW Version"] = self.fw
            if self.battery is not None:
                members["Battery %"] = self.battery
            if self.send_block_time:
                members["Block's Time"] = "%g" % self.device_time()
            text = json.dumps(members).encode("utf-8") + b"\x00"
        return text[:ANNOTATION_LENGTH].ljust(ANNOTATION_LENGTH, b"\x00")


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class Headset:
    def __init__(self, args):
        self.layout = VARIANTS[args.variant]()
        self.timesync_mode = args.timesync
        self.rate = args.rate
        self.counter = args.counter & 0xFF
        self.header_counter = 0
        self.content = Content()
        self.started = False
        self.stream = args.stream
        self.next_stream = 0.0
        self.content.scale = args.clock_scale
        self.client = None
        self.inbox = b""
        self.outbox = []  # [due time, bytes]
        self.data_faults = []
        self.damage_run = (None, 0)  # (field, data packets still to damage) of "corrupt FIELD N"
        self.header_faults = []
        self.skip = 0
        self.split = None
        self.truncate = None
        self.every = {"corrupt": args.corrupt_every, "skip": args.skip_every, "split": args.split_every,
                      "truncate": args.truncate_every}
        self.drop_after = args.drop_after
        self.data_sent = 0
        self.muted = False

    # ---- output ----------------------------------------------------------------------------
    def queue(self, data, delay=0.0):
        due = time.monotonic() + delay
        if self.outbox:
            due = max(due, self.outbox[-1][0])
        self.outbox.append([due, data])

    def flush_due(self):
        now = time.monotonic()
        while self.outbox and self.outbox[0][0] <= now and self.client is not None:
            _, data = self.outbox.pop(0)
            if data is None:
                self.close_client("DROPPED")
                return
            if self.muted:
                say("MUTED %d" % len(data))
                continue
            try:
                self.client.sendall(data)
            except OSError as e:
                say("ERROR send failed: %s" % e)
                self.close_client("DISCONNECTED")
                return
            say("WROTE %d" % len(data))

    def next_due(self):
        times = []
        if self.outbox:
            times.append(self.outbox[0][0])
        if self.stream and self.started and self.client is not None:
            times.append(self.next_stream - STREAM_LEAD)
        return min(times) if times else None

    def send_timesync(self):
        stamp = "TIMESYNC %.3f" % time.time()
        self.queue(stamp.encode("ascii").ljust(TIME_SYNC_LENGTH - 1, b" ") + b"\n")
        say("SENT TIMESYNC %d" % TIME_SYNC_LENGTH)

    def apply_faults(self, packet, faults):
        packet = bytearray(packet)
        for f in faults:
            if f == "magic":
                packet[0] ^= 0xFF
            elif f == "length":
                packet[4] ^= 0x01
            elif f == "type":
                packet[6] ^= 0x07
            elif f == "crc":
                packet[-1] ^= 0x01
            elif f == "payload":
                packet[9] ^= 0x01
        return bytes(packet)

    def send_header(self):
        packet = frame(TYPE_HEADER, self.header_counter, self.layout.header(self.rate))
        faults, self.header_faults = self.header_faults, []
        packet = self.apply_faults(packet, faults)
        self.queue(packet)
        say("SENT HEADER counter=%d bytes=%d%s" % (self.header_counter, len(packet), fault_text(faults)))

    def recurring_faults(self):
        number = self.data_sent
        due = {name: n > 0 and number % n == 0 for name, n in self.every.items()}
        if due["corrupt"]:
            self.data_faults.append("crc")
        if due["skip"]:
            self.skip = max(self.skip, 1)
        if due["split"] and self.split is None:
            self.split = (100, 0.05)
        if due["truncate"] and self.truncate is None:
            self.truncate = 600

    def data_packet(self):
        self.data_sent += 1
        self.recurring_faults()
        self.counter = (self.counter + self.skip) & 0xFF
        self.skip = 0
        counter = self.counter
        packet = frame(TYPE_DATA, counter, self.layout.payload(self.rate, self.content))
        self.counter = (self.counter + 1) & 0xFF
        self.content.block_time += 100
        self.content.fixed_block_time = None
        field, left = self.damage_run
        if left > 0:
            self.data_faults.append(field)
            self.damage_run = (field, left - 1)
        faults, self.data_faults = self.data_faults, []
        packet = self.apply_faults(packet, faults)
        notes = list(faults)
        if self.truncate is not None:
            packet = packet[: self.truncate]
            notes.append("truncated")
            self.truncate = None
        return counter, packet, notes

    def interval(self):
        return 0.1 * self.content.scale

    def send_data(self, count, due=None):
        """Sends count packets now, or one streamed packet built ahead and held until it is due."""
        hold = 0.0 if due is None else max(0.0, due - time.monotonic())
        chunk = b""
        for _ in range(count):
            self.content.due_ms = (time.monotonic() if due is None else due) * 1000.0
            counter, packet, notes = self.data_packet()
            if self.split is not None:
                at, delay = self.split
                self.split = None
                self.queue(chunk + packet[:at], hold)
                self.queue(packet[at:], hold + delay)
                chunk = b""
                notes.append("split=%d" % at)
            else:
                chunk += packet
            say("SENT DATA counter=%d bytes=%d rate=%d%s" % (counter, len(packet), self.rate, fault_text(notes)))
        if chunk:
            self.queue(chunk, hold)
        if self.drop_after > 0 and self.data_sent >= self.drop_after:
            self.drop_after = 0
            self.outbox.append([self.outbox[-1][0] if self.outbox else 0.0, None])

    # ---- device commands ---------------------------------------------------------------------
    def on_command(self, line):
        text = line.decode("latin-1").rstrip("\r\n")
        say("COMMAND %s %s" % (line.hex(), text))
        words = text.split()
        if words[:3] == ["start", "-protect", "eeg.rate"]:
            value = " ".join(words[3:])
            if not value.isdigit() or int(value) not in self.layout.rates:
                say("BADRATE %s" % value)
                return
            self.rate = int(value)
            self.started = True
            self.next_stream = time.monotonic() + self.interval()
            say("START rate=%d" % self.rate)
            if self.timesync_mode in ("start", "both"):
                self.send_timesync()
            self.send_header()
        elif words == ["stop"]:
            self.started = False
            say("STOP")
        elif words == ["sync"]:
            say("SYNC")
            self.send_timesync()
        else:
            say("UNKNOWN %s" % text)

    def on_client_bytes(self, data):
        self.inbox += data
        while b"\n" in self.inbox:
            line, self.inbox = self.inbox.split(b"\n", 1)
            self.on_command(line + b"\n")
        if len(self.inbox) > 4096:
            say("ERROR command line too long, dropped")
            self.inbox = b""

    def accept(self, server):
        conn, peer = server.accept()
        if self.client is not None:
            self.close_client("DISCONNECTED")
        self.client = conn
        self.client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.inbox = b""
        say("CONNECTED %s:%d" % peer[:2])
        if self.timesync_mode in ("connect", "both"):
            self.send_timesync()

    def close_client(self, event):
        if self.client is None:
            return
        try:
            self.client.close()
        except OSError:
            pass
        self.client = None
        self.started = False
        self.outbox = []
        say(event)

    # ---- control commands ----------------------------------------------------------------------
    def control(self, line):
        words = line.split()
        if not words:
            return True
        cmd, rest = words[0], words[1:]
        try:
            if cmd == "quit":
                return False
            if cmd == "send":
                self.send_data(int(rest[0]) if rest else 1)
            elif cmd == "stream":
                self.stream = rest == ["on"]
                self.next_stream = time.monotonic() + self.interval()
            elif cmd == "clock":
                scale = float(rest[0])
                if not 0.5 <= scale <= 2.0:
                    raise ValueError("clock scale %g outside 0.5 to 2" % scale)
                self.content.scale = scale
            elif cmd == "timesync":
                self.send_timesync()
            elif cmd == "header":
                self.send_header()
            elif cmd == "garbage":
                count = int(rest[0])
                self.queue(bytes((i % 200) + 1 for i in range(count)))
                say("SENT GARBAGE bytes=%d" % count)
            elif cmd == "counter":
                self.counter = int(rest[0]) & 0xFF
            elif cmd == "skip":
                self.skip = int(rest[0]) if rest else 1
            elif cmd in ("corrupt", "corrupt-header"):
                if rest[0] not in ("magic", "length", "type", "crc", "payload"):
                    raise ValueError("unknown field %s" % rest[0])
                if cmd == "corrupt" and len(rest) > 1:
                    self.damage_run = (rest[0], int(rest[1]))
                else:
                    (self.data_faults if cmd == "corrupt" else self.header_faults).append(rest[0])
            elif cmd == "split":
                self.split = (int(rest[0]), (int(rest[1]) if len(rest) > 1 else 100) / 1000.0)
            elif cmd == "truncate":
                self.truncate = int(rest[0])
            elif cmd == "drop":
                self.close_client("DROPPED")
            elif cmd == "mute":
                if rest not in (["on"], ["off"]):
                    raise ValueError("mute on or off")
                self.muted = rest == ["on"]
            elif cmd == "eeg":
                channel = int(rest[0])
                if not 1 <= channel <= 8:
                    raise ValueError("channel %d" % channel)
                if rest[1] == "pattern":
                    self.content.eeg.pop(channel, None)
                elif rest[1] in (RAMP, CLOCK):
                    self.content.eeg[channel] = rest[1]
                elif rest[1] == SINE:
                    pairs = [float(v) for v in rest[2:]]
                    if not pairs or len(pairs) % 2:
                        raise ValueError("sine wants HZ MICROVOLTS pairs")
                    scale = self.layout.eeg_microvolts_per_raw
                    self.content.eeg[channel] = (SINE, [(hz, uv / scale) for hz, uv in zip(pairs[0::2], pairs[1::2])])
                else:
                    encode24(int(rest[1]))
                    self.content.eeg[channel] = int(rest[1])
            elif cmd in ("gsr", "ppg"):
                if not isinstance(self.layout, Vesk8MapLayout):
                    raise ValueError("the %s variant carries no %s" % (self.layout.name, cmd.upper()))
                value = None if rest[0] == "pattern" else int(rest[0])
                if value is not None:
                    encode24(value)
                setattr(self.content, cmd, value)
            elif cmd == "imp":
                encode24(int(rest[1]))
                self.content.imp[int(rest[0])] = int(rest[1])
            elif cmd == "fw":
                self.content.fw = None if rest == ["none"] else " ".join(rest)
            elif cmd == "battery":
                self.content.battery = None if rest == ["none"] else " ".join(rest)
            elif cmd == "blocktime":
                self.content.send_block_time = rest != ["none"]
                self.content.fixed_block_time = float(rest[0]) if self.content.send_block_time else None
            elif cmd == "annotation-hex":
                self.content.literal_annotation = None if rest == ["auto"] else bytes.fromhex("".join(rest))
            else:
                raise ValueError("unknown command")
        except (ValueError, IndexError, TypeError) as e:
            say("ERROR %s: %s" % (line.strip(), e))
            return True
        say("OK %s" % line.strip())
        return True

    def stream_tick(self):
        due = self.next_stream
        if self.stream and self.started and self.client is not None and time.monotonic() >= due - STREAM_LEAD:
            # The schedule is absolute: the next packet is due one interval after this one was due.
            self.next_stream += self.interval()
            self.send_data(1, due)


def fault_text(notes):
    return (" fault=" + ",".join(notes)) if notes else ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default="127.0.0.1", help="loopback address to listen on")
    parser.add_argument("--port", type=int, default=12345, help="port (0 picks a free one)")
    parser.add_argument("--variant", default="vesk8", choices=sorted(VARIANTS), help="headset variant")
    parser.add_argument("--rate", type=int, default=500, help="rate until a start command names one")
    parser.add_argument("--counter", type=int, default=0, help="counter of the first data packet")
    parser.add_argument("--timesync", default="connect", choices=("connect", "start", "both", "none"),
                        help="when the 40-byte time-sync text is sent (besides the sync command)")
    parser.add_argument("--stream", action="store_true", help="stream a data packet every 100 ms once started")
    parser.add_argument("--clock-scale", type=float, default=1.0, metavar="F",
                        help="send the packets every 100 ms x F of the host clock (as the command clock F)")
    for name, what in (("corrupt", "has a damaged CRC"), ("skip", "skips a counter value"),
                       ("split", "is written in two parts, 50 ms apart"), ("truncate", "is cut after 600 bytes")):
        parser.add_argument("--%s-every" % name, type=int, default=0, metavar="N",
                            help="every Nth data packet %s" % what)
    parser.add_argument("--drop-after", type=int, default=0, metavar="N",
                        help="close the connection after N data packets")
    args = parser.parse_args()
    if not 0.5 <= args.clock_scale <= 2.0:
        parser.error("the clock scale is between 0.5 and 2")

    if not args.host.startswith("127."):
        parser.error("only loopback addresses (127.0.0.0/8) are served")

    if args.rate not in VARIANTS[args.variant].rates:
        parser.error("the %s variant streams at %s samples per second only"
                     % (args.variant, ", ".join(str(r) for r in VARIANTS[args.variant].rates)))

    headset = Headset(args)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind((args.host, args.port))
    server.listen(4)
    say("LISTENING %d" % server.getsockname()[1])
    say("READY")

    control = b""
    stdin = sys.stdin.fileno()
    running = True
    while running:
        due = headset.next_due()
        timeout = 0.5 if due is None else max(0.0, min(0.5, due - time.monotonic()))
        watched = [server, stdin] + ([headset.client] if headset.client is not None else [])
        readable, _, _ = select.select(watched, [], [], timeout)
        for r in readable:
            if r is server:
                headset.accept(server)
            elif r == stdin:
                data = os.read(stdin, 4096)
                if not data:
                    running = False
                    break
                control += data
                while b"\n" in control:
                    line, control = control.split(b"\n", 1)
                    if not headset.control(line.decode("utf-8", "replace")):
                        running = False
                        break
            elif r is headset.client:
                try:
                    data = headset.client.recv(65536)
                except OSError:
                    data = b""
                if data:
                    headset.on_client_bytes(data)
                else:
                    headset.close_client("DISCONNECTED")
        headset.stream_tick()
        headset.flush_due()
    headset.close_client("DISCONNECTED")
    server.close()


if __name__ == "__main__":
    main()
