#!/usr/bin/env python3
"""scripts/debian-source.py against temporary machines, offline.

Each machine is a tree with its own etc/os-release and etc/apt naming a
signed local archive (file:) in the one-line format, in deb822, or in both at
once, as upgraded Debian systems have it. The archive holds one small source
package. The script must unpack it through its private apt set-up, leave the
machine's etc untouched (but for the files an earlier web.sh left there, which
it removes when they are only that), and leave apt reading the machine's own
lists exactly as before.
"""

import hashlib
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(REPO, "scripts", "debian-source.py")
PACKAGE = "varnel-probe"
VERSION = "1.0"
SUITES = ("bookworm", "bookworm-updates")


def run(cmd, **kwargs):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kwargs)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(textwrap.dedent(text))


def build_archive(top):
    """A file: archive of SUITES with one native source package and no binary
    packages, its Releases signed by a key of its own; returns (uri, keyring)."""
    archive = os.path.join(top, "archive")
    package = os.path.join(top, "package", f"{PACKAGE}-{VERSION}")
    write(os.path.join(package, "debian", "source", "format"), "3.0 (native)\n")
    write(os.path.join(package, "debian", "changelog"), f"""\
        {PACKAGE} ({VERSION}) unstable; urgency=low

          * A package for the tests.

         -- Varnel Tests <tests@varnel.invalid>  Mon, 14 Dec 2026 00:00:00 +0000
        """)
    write(os.path.join(package, "debian", "control"), f"""\
        Source: {PACKAGE}
        Maintainer: Varnel Tests <tests@varnel.invalid>

        Package: {PACKAGE}
        Architecture: all
        Description: a package for the tests
        """)
    write(os.path.join(package, "probe.txt"), "unpacked\n")
    pool = os.path.join(archive, "pool", "main")
    os.makedirs(pool)
    run(["dpkg-source", "-b", os.path.basename(package)], cwd=os.path.dirname(package))
    for name in os.listdir(os.path.dirname(package)):
        if name.startswith(f"{PACKAGE}_"):
            shutil.move(os.path.join(os.path.dirname(package), name), pool)
    sources = run(["dpkg-scansources", "pool"], cwd=archive).stdout

    gnupg = os.path.join(top, "gnupg")
    os.makedirs(gnupg, mode=0o700)
    gpg = ["gpg", "--homedir", gnupg, "--batch", "--pinentry-mode", "loopback", "--passphrase", ""]
    run(gpg + ["--quick-gen-key", "Varnel Tests <tests@varnel.invalid>", "ed25519", "sign", "never"])
    keyring = os.path.join(top, "archive-key.gpg")
    with open(keyring, "wb") as f:
        f.write(subprocess.run(gpg + ["--export"], check=True, capture_output=True).stdout)
    # And another vendor's suite beside them, with binary packages only.
    for suite in SUITES + ("nodistro",):
        dist = os.path.join(archive, "dists", suite)
        indexes = {"main/binary-amd64/Packages": ""}
        if suite in SUITES:
            indexes["main/source/Sources"] = sources
        sums = []
        for name, text in indexes.items():
            write(os.path.join(dist, name), text)
            data = text.encode()
            sums.append(f" {hashlib.sha256(data).hexdigest()} {len(data)} {name}")
        write(os.path.join(dist, "Release"),
              f"Origin: Varnel\nSuite: {suite}\nCodename: {suite}\nDate: Mon, 14 Dec 2026 00:00:00 UTC\n"
              "Architectures: amd64\nComponents: main\nSHA256:\n" + "\n".join(sums) + "\n")
        run(gpg + ["--clearsign", "-o", os.path.join(dist, "InRelease"), os.path.join(dist, "Release")])
    subprocess.run(["gpgconf", "--homedir", gnupg, "--kill", "gpg-agent"], capture_output=True)
    return f"file:{archive}", keyring


def snapshot(tree):
    """Every file under a tree with its contents and modification time."""
    files = {}
    for folder, _, names in os.walk(tree):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, tree)] = (f.read(), os.stat(path).st_mtime_ns)
    return files


class DebianSourceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.top = tempfile.mkdtemp(prefix="varnel-web-sources-")
        os.chmod(cls.top, 0o755)  # readable by the unprivileged run
        cls.uri, cls.keyring = build_archive(cls.top)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.top, ignore_errors=True)

    def machine(self, name, files):
        """A machine's tree: etc/os-release and the given files under etc/apt."""
        root = os.path.join(self.top, name)
        write(os.path.join(root, "etc", "os-release"), "ID=debian\nVERSION_CODENAME=bookworm\n")
        for path, text in files.items():
            write(os.path.join(root, "etc", "apt", path), text.format(uri=self.uri, key=self.keyring))
        return root

    def machine_apt(self, root, state):
        """apt as the machine itself is set up (its lists in STATE)."""
        etc = os.path.join(root, "etc", "apt")
        return ["apt-get", "-q", "-o", f"Dir::Etc::sourcelist={etc}/sources.list",
                "-o", f"Dir::Etc::sourceparts={etc}/sources.list.d",
                "-o", f"Dir::Etc::trusted={etc}/trusted.gpg", "-o", f"Dir::Etc::trustedparts={etc}/trusted.gpg.d",
                "-o", f"Dir::State={state}", "-o", f"Dir::State::lists={state}/lists",
                "-o", f"Dir::Cache={state}/cache", "-o", f"APT::Sandbox::User={pwd.getpwuid(os.getuid()).pw_name}"]

    def machine_reads_its_lists(self, root, label):
        state = os.path.join(self.top, f"{os.path.basename(root)}-machine-{label}")
        for sub in ("lists/partial", "cache/archives/partial"):
            os.makedirs(os.path.join(state, sub))
        apt = self.machine_apt(root, state)
        update = subprocess.run(apt + ["update"], capture_output=True, text=True)
        targets = subprocess.run(apt + ["indextargets", "--format", "$(DESCRIPTION)"], capture_output=True, text=True)
        return update.returncode, update.stderr, sorted(targets.stdout.splitlines())

    def fetch(self, root, as_user=None):
        out = os.path.join(self.top, os.path.basename(root) + "-build")
        os.makedirs(out)
        cmd = [sys.executable, SCRIPT, "--root", root, "--apt-dir", f"{out}/apt", "--into", f"{out}/src",
               f"{PACKAGE}={VERSION}"]
        if as_user is not None:
            os.chown(out, as_user, as_user)
            cmd = ["setpriv", f"--reuid={as_user}", f"--regid={as_user}", "--clear-groups"] + cmd
        result = subprocess.run(cmd, capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(out, "src", f"{PACKAGE}-{VERSION}", "probe.txt")) as f:
            self.assertEqual(f.read(), "unpacked\n")
        with open(os.path.join(out, "apt", "sources.list.d", "deb-src.sources")) as f:
            written = f.read()
        return result.stderr, written

    ONE_LINE = {"sources.list": """\
        # the machine's archive
        deb [arch=amd64 signed-by={key}] {uri} bookworm main
        deb [signed-by={key}] {uri} bookworm-updates main
        deb [signed-by={key}] {uri} nodistro main
        """}
    DEB822 = {"sources.list.d/debian.sources": """\
        Types: deb
        # a comment inside the stanza
        URIs: {uri}
        Suites: bookworm bookworm-updates
        Components: main
        Signed-By: {key}

        Types: deb
        URIs: file:/nowhere/disabled
        Suites: bookworm
        Components: main
        Enabled: no
        """}
    # Both at once, as after an upgrade: the old one-line file without
    # Signed-By (the machine trusts the key through trusted.gpg.d) beside the
    # new deb822 file for the same archive.
    BOTH = {
        "sources.list": "deb {uri} bookworm main\n",
        "sources.list.d/debian.sources": DEB822["sources.list.d/debian.sources"],
    }

    def test_each_format_and_both(self):
        for name, files in (("one-line", self.ONE_LINE), ("deb822", self.DEB822), ("both", self.BOTH)):
            with self.subTest(name):
                root = self.machine(name, files)
                if name == "both":
                    os.makedirs(os.path.join(root, "etc", "apt", "trusted.gpg.d"))
                    shutil.copy(self.keyring, os.path.join(root, "etc", "apt", "trusted.gpg.d", "archive.gpg"))
                before = snapshot(os.path.join(root, "etc"))
                machine_before = self.machine_reads_its_lists(root, "before")
                self.assertEqual(machine_before[0], 0, machine_before[1])
                _, written = self.fetch(root)
                self.assertEqual(snapshot(os.path.join(root, "etc")), before)
                self.assertEqual(self.machine_reads_its_lists(root, "after"), machine_before)
                # Each suite once, verified by the archive's key itself.
                self.assertEqual(written.count("Types: deb-src"), len(SUITES), written)
                self.assertEqual(written.count(f"Signed-By: {self.keyring}"), len(SUITES), written)
                self.assertNotIn("nodistro", written)
                self.assertNotIn("nowhere", written)

    def test_removes_only_what_an_earlier_version_left(self):
        stale = {
            "sources.list.d/varnel-deb-src.list": "",
            "sources.list.d/varnel-deb-src.sources": """\
                Types: deb-src
                URIs: {uri}
                Suites: bookworm
                Components: main
                Signed-By: {key}

                Types: deb-src
                URIs: {uri}
                Suites: bookworm-updates
                Components: main
                """,
        }
        for name, extra, removed in (
            ("stale", stale, {"apt/sources.list.d/varnel-deb-src.list", "apt/sources.list.d/varnel-deb-src.sources"}),
            # Someone's own file of that name: not ours to remove.
            ("owned", {"sources.list.d/varnel-deb-src.list": "deb-src {uri} bookworm main\ndeb {uri} bookworm main\n"},
             set()),
        ):
            with self.subTest(name):
                root = self.machine(name, {**self.DEB822, **extra})
                before = snapshot(os.path.join(root, "etc"))
                messages, _ = self.fetch(root)
                after = snapshot(os.path.join(root, "etc"))
                self.assertEqual(set(before) - set(after), removed)
                self.assertEqual(after, {k: v for k, v in before.items() if k not in removed})
                for path in removed:
                    self.assertIn(f"removed {os.path.join(root, 'etc', path)}", messages)
                if not removed:
                    self.assertIn("left as it is", messages)

    @unittest.skipUnless(os.getuid() == 0, "shows a user's run from root's")
    def test_as_a_user(self):
        root = self.machine("user", self.BOTH)
        os.makedirs(os.path.join(root, "etc", "apt", "trusted.gpg.d"))
        shutil.copy(self.keyring, os.path.join(root, "etc", "apt", "trusted.gpg.d", "archive.gpg"))
        before = snapshot(os.path.join(root, "etc"))
        self.fetch(root, as_user=65534)
        self.assertEqual(snapshot(os.path.join(root, "etc")), before)


if __name__ == "__main__":
    unittest.main(verbosity=2)
