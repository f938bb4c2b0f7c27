# Writes a synthetic module pack into the current directory: the catalogue
# moduly.dat, two start, two transition and two end modules, `modules`
# ordinary modules of `lines` body lines each, and the sound files.
#   awk -v modules=999 -v lines=2000 [-v signals=1] -f make_pack.awk
# Bodies are mostly track and sign lines with a signal every ten lines or so,
# comments, speed signs, limit zones and now and then a directive, with
# positions that grow through the module's length (1 to 3). With signals=1
# half of the lines are signal, sign and zone lines instead, some of them
# behind their directives, so that most of the time goes to the line rules.

function put(file, text) { printf "%s\r\n", text > file }

# One body line of kind number k (0..19 of a cycle) at position p.
function cycleLine(k, p, i) {
  if (k == 7 || k == 17) return (i % 2) ? "'sem\t" p "\t1\t3\t0\t2\t2\t3" : "'sem\t" p "\t1\t3\t0\t2\t2\t3\t0"
  if (k == 2 || k == 9 || k == 13 || k == 19) return "'s\t" p "\t1\t3\t0\t1\t" (100 + i % 90)
  if (k == 4 || k == 14) return "// odcinek " i " przed semaforem wjazdowym"
  return "'tor\t" p "\t1\t3\t" (i % 40) "\t1435\t0.0\t2"
}

# One body line of kind number k (0..19 of a cycle) at position p in a pack
# where half the lines are signals and signs; a directive takes the line before
# the one it governs. The two "'z_p" lines open and close a limit zone.
function signalLine(k, p, i) {
  if (k == 1) return "'sem\t" p "\t1\t3\t0\t2\t2\t3"
  if (k == 3) return "//*sbl"
  if (k == 4) return "'sem\t" p "\t1\t3\t0\t2\t2\t3\t0"
  if (k == 6) return "'sp\t" p "\t1\t3\t0\t1\t140\t3"
  if (k == 8) return "//*os\t" (i % 2 ? 4 : 10)
  if (k == 9) return "'os\t" p "\t1\t3\t0\t1\t101\t3"
  if (k == 11 || k == 18) return "'s\t" p "\t1\t3\t0\t1\t" (100 + i % 90)
  if (k == 12) return "'z_p\t" p "\t1\t0\t" (i % 2 ? 60 : 100)
  if (k == 13) return "'szl\t" p "\t1\t3\t0\t1\t129\t3"
  if (k == 15) return "//*lim"
  if (k == 16) return "'s\t" p "\t1\t3\t0\t1\t56"
  if (k == 17) return "'z_p\t" p "\t1\t0\t110"
  if (k == 19) return "// odcinek " i " z semaforami"
  return "'tor\t" p "\t1\t3\t" (i % 40) "\t1435\t0.0\t2"
}

# Writes a module of `n` body lines, `len` units long, with station `station`.
function module(file, len, station, n,    i, j, p) {
  put(file, "// modul syntetyczny " file)
  put(file, "//*dlugosc\t" len)
  put(file, "//*stac\t" station)
  for (j = 0; j < n; j++) {
    p = int(j * len * 100000 / n)
    if (signals) { put(file, signalLine(j % 20, p, j)); continue }
    i = j % 200
    # Two-line pieces: a directive and the line it governs.
    if (i == 31 && j + 1 < n) { put(file, "//*sbl"); put(file, "'sem\t" p "\t1\t3\t0\t2\t2\t3"); j++; continue }
    if (i == 57 && j + 1 < n) { put(file, "//*lim"); put(file, "'s\t" p "\t1\t3\t0\t1\t56"); j++; continue }
    if (i == 23 || i == 123) { put(file, "'szl\t" p "\t1\t3\t0\t1\t129\t3"); continue }
    if (i == 41 || i == 141) { put(file, "'z_p\t" p "\t1\t0\t100"); continue }
    if (i == 63 || i == 163) { put(file, "'z_p\t" p "\t1\t0\t110"); continue }
    if (i == 77) { put(file, "'sp\t" p "\t1\t3\t0\t1\t144\t3"); continue }
    if (i == 88) { put(file, "'os\t" p "\t1\t3\t0\t1\t101\t3"); continue }
    if (i == 99) { put(file, "'z_z\t" p "\t1\t3\t0\t1\t30"); continue }
    put(file, cycleLine(j % 20, p, j))
  }
  close(file)
}

function list(header, names,    n, k, a) {
  put("moduly.dat", header)
  n = split(names, a, " ")
  for (k = 1; k <= n; k++) put("moduly.dat", a[k])
  put("moduly.dat", "")
}

BEGIN {
  if (modules < 1 || modules > 999) modules = 999
  if (lines < 1) lines = 2000
  ordinary = ""
  for (m = 1; m <= modules; m++) {
    name = sprintf("m%03d.dat", m)
    # One module in ten has a station; one of those also stops fast trains.
    station = (m % 10 == 0) ? ((m % 20 == 0) ? 2 : 1) : 0
    module(name, m % 3 + 1, station, lines)
    ordinary = ordinary " " name
  }
  module("s0.dat", 1, 2, lines); module("s1.dat", 1, 2, lines)
  module("t01.dat", 2, 0, lines); module("t10.dat", 2, 0, lines)
  module("e0.dat", 1, 2, lines); module("e1.dat", 1, 2, lines)

  list("// start, rodzina 0", "s0.dat"); list("// start, rodzina 1", "s1.dat")
  list("// zwykle, rodzina 0", ordinary); list("// zwykle, rodzina 1", ordinary)
  list("// przejscie 0-1", "t01.dat"); list("// przejscie 1-0", "t10.dat")
  list("// koniec, rodzina 0", "e0.dat"); list("// koniec, rodzina 1", "e1.dat")
  close("moduly.dat")

  for (s = 0; s < 20; s++) put("dzwieki.dat", s "\tdzw" s ".wav")
  close("dzwieki.dat")
  for (f = 0; f < 2; f++) {
    file = f ? "dzw_posp.dat" : "dzw_osob.dat"
    for (sec = 1; sec <= 3; sec++) {
      put(file, "/ zestaw " sec)
      put(file, "rusz" sec ".wav")
      for (k = 1; k <= 5; k++) put(file, "sil" sec k ".wav")
    }
    close(file)
  }
}
