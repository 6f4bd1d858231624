<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TAssignIPDlg</name>
    <message>
        <source>Assign IP Address</source>
        <translation>IP-Adresse zuweisen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>MAC Address:</source>
        <translation>MAC-Adresse:</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Assigning IP Address...</source>
        <translation>IP-Adresse wird zugewiesen …</translation>
    </message>
    <message>
        <source>Cannot connect to Harbinet</source>
        <translation>Keine Verbindung zum Harbinet möglich</translation>
    </message>
</context>
<context>
    <name>TComm</name>
    <message>
        <source>Unable to find the host &apos;%1&apos;.<byte value="xd"/>%2</source>
        <translation>Der Host &apos;%1&apos; wurde nicht gefunden.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The host &apos;%1&apos; has no IPv4 address; UDP needs one.</source>
        <translation>Der Host &apos;%1&apos; hat keine IPv4-Adresse; UDP braucht eine.</translation>
    </message>
    <message>
        <source>Unable to listen on UDP port %1.<byte value="xd"/>%2</source>
        <translation>Auf UDP-Port %1 kann nicht empfangen werden.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>Unable to send to &apos;%1&apos;: unknown host.</source>
        <translation>Senden an &apos;%1&apos; nicht möglich: unbekannter Host.</translation>
    </message>
    <message>
        <source>The device was unplugged or has hung up.</source>
        <translation>Das Gerät wurde abgezogen oder hat aufgelegt.</translation>
    </message>
    <message>
        <source>Writing to the device failed (%1).</source>
        <translation>Schreiben auf das Gerät fehlgeschlagen (%1).</translation>
    </message>
    <message>
        <source>No answer from %1 within %2 s.</source>
        <translation>Keine Antwort von %1 innerhalb von %2 s.</translation>
    </message>
    <message>
        <source>Connection refused by %1.</source>
        <translation>Verbindung von %1 abgelehnt.</translation>
    </message>
    <message>
        <source>The host %1 was not found.</source>
        <translation>Der Host %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Unable to connect to %1: %2</source>
        <translation>Verbindung zu %1 nicht möglich: %2</translation>
    </message>
    <message>
        <source>The connection was closed by the multiplexer.</source>
        <translation>Der Multiplexer hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>The link failed.</source>
        <translation>Die Verbindung ist ausgefallen.</translation>
    </message>
    <message>
        <source>The link is lost; nothing was sent.</source>
        <translation>Die Verbindung ist verloren; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The serial port is not taking data; %1 bytes not sent.</source>
        <translation>Die serielle Schnittstelle nimmt keine Daten an; %1 Bytes nicht gesendet.</translation>
    </message>
    <message>
        <source>The serial port failed; the data was not sent.</source>
        <translation>Die serielle Schnittstelle ist ausgefallen; die Daten wurden nicht gesendet.</translation>
    </message>
    <message>
        <source>The multiplexer did not take the data within %1 ms; %2 of %3 bytes not sent.</source>
        <translation>Der Multiplexer hat die Daten nicht innerhalb von %1 ms angenommen; %2 von %3 Bytes nicht gesendet.</translation>
    </message>
    <message>
        <source>Connection closed by the peer.</source>
        <translation>Die Verbindung wurde von der Gegenseite geschlossen.</translation>
    </message>
    <message>
        <source>The multiplexer is not reading; %1 bytes not sent.</source>
        <translation>Der Multiplexer liest nicht; %1 Bytes nicht gesendet.</translation>
    </message>
    <message>
        <source>Unable to open %1: permission denied.<byte value="xd"/></source>
        <translation>%1 kann nicht geöffnet werden: Zugriff verweigert.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Your user account needs access to this device: add it to the group &quot;%1&quot; (sudo usermod -aG %1 $USER), then log out and in again.</source>
        <translation>Ihr Benutzerkonto braucht Zugriff auf dieses Gerät: Fügen Sie es der Gruppe &quot;%1&quot; hinzu (sudo usermod -aG %1 $USER), melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>Your user account needs read and write access to this device.</source>
        <translation>Ihr Benutzerkonto braucht Lese- und Schreibzugriff auf dieses Gerät.</translation>
    </message>
    <message>
        <source>Unable to open %1: the device does not exist.<byte value="xd"/>Check that the multiplexer is plugged in.</source>
        <translation>%1 kann nicht geöffnet werden: Das Gerät existiert nicht.<byte value="xd"/>Prüfen Sie, ob der Multiplexer angeschlossen ist.</translation>
    </message>
    <message>
        <source>USB Serial</source>
        <translation>USB-Seriell</translation>
    </message>
    <message>
        <source>USB Serial — %1</source>
        <translation>USB-Seriell — %1</translation>
    </message>
</context>
<context>
    <name>TCompareDialog</name>
    <message>
        <source>(none)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Compare with Multiplexer</source>
        <translation>Mit Multiplexer vergleichen</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Multiplexer</source>
        <translation>Multiplexer</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Ticked: the multiplexer takes the file&apos;s value</source>
        <translation>Angehakt: Der Multiplexer übernimmt den Wert der Datei</translation>
    </message>
    <message>
        <source>Take All from File</source>
        <translation>Alles aus der Datei</translation>
    </message>
    <message>
        <source>Keep All of Device</source>
        <translation>Alles vom Gerät behalten</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>Alles senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Sends the whole configuration, as a load always did</source>
        <translation>Sendet die ganze Konfiguration, wie das Laden es immer tat</translation>
    </message>
    <message>
        <source>The multiplexer already holds this configuration: nothing differs.</source>
        <translation>Der Multiplexer hält diese Konfiguration bereits: Nichts weicht ab.</translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) differ. Ticked rows take the file&apos;s value, the others keep the multiplexer&apos;s; %1 ticked.</source>
        <translation>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TConfigFile</name>
    <message>
        <source>%1 lacks %2 of the %3 settings</source>
        <translation>%1 fehlen %2 der %3 Einstellungen</translation>
    </message>
    <message>
        <source>%1 holds %2 the tool does not know: %3</source>
        <translation>%1 enthält %2, die das Programm nicht kennt: %3</translation>
    </message>
    <message>
        <source>it</source>
        <translation>sie</translation>
    </message>
    <message>
        <source>1 setting</source>
        <translation>1 Einstellung</translation>
    </message>
    <message>
        <source>%1 settings</source>
        <translation>%1 Einstellungen</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Parameter error in sentence:<byte value="xd"/></source>
        <translation>Parameterfehler im Satz:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Unable to write to %1: %2</source>
        <translation>In %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Unable to read %1: larger than %2 bytes</source>
        <translation>%1 kann nicht gelesen werden: größer als %2 Bytes</translation>
    </message>
    <message>
        <source>Unable to save the settings to %1.<byte value="xd"/>%2</source>
        <translation>Die Einstellungen können nicht in %1 gespeichert werden.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>No folder.</source>
        <translation>Kein Ordner.</translation>
    </message>
    <message>
        <source>Write error.</source>
        <translation>Schreibfehler.</translation>
    </message>
    <message>
        <source>The settings could not be written whole.</source>
        <translation>Die Einstellungen konnten nicht vollständig geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>TFirmware</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Erase application command:<byte value="xd"/></source>
        <translation>Befehl Anwendung löschen:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Erase application page command:<byte value="xd"/></source>
        <translation>Befehl Anwendungsseite löschen:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Program application page command:<byte value="xd"/></source>
        <translation>Befehl Anwendungsseite programmieren:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Erase/program application page command:<byte value="xd"/></source>
        <translation>Befehl Anwendungsseite löschen/programmieren:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Calculate CRC command:<byte value="xd"/></source>
        <translation>Befehl CRC berechnen:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Encryption command:<byte value="xd"/></source>
        <translation>Befehl Verschlüsselung:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Program USR command:<byte value="xd"/></source>
        <translation>Befehl USR programmieren:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Read USR command:<byte value="xd"/></source>
        <translation>Befehl USR lesen:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Frame size error</source>
        <translation>Fehler in der Rahmengröße</translation>
    </message>
    <message>
        <source>Unknown command</source>
        <translation>Unbekannter Befehl</translation>
    </message>
    <message>
        <source>Unknown decryption method</source>
        <translation>Unbekanntes Entschlüsselungsverfahren</translation>
    </message>
    <message>
        <source>Unknown response</source>
        <translation>Unbekannte Antwort</translation>
    </message>
    <message>
        <source>Response has wrong size</source>
        <translation>Die Antwort hat die falsche Größe</translation>
    </message>
    <message>
        <source>Erasing...</source>
        <translation>Wird gelöscht …</translation>
    </message>
    <message>
        <source>Bootloader: Erase command timeout</source>
        <translation>Bootloader: Zeitüberschreitung beim Löschbefehl</translation>
    </message>
    <message>
        <source>Bootloader: Encryption command timeout</source>
        <translation>Bootloader: Zeitüberschreitung beim Verschlüsselungsbefehl</translation>
    </message>
    <message>
        <source>Programming...</source>
        <translation>Wird programmiert …</translation>
    </message>
    <message>
        <source>Bootloader: Programming timeout</source>
        <translation>Bootloader: Zeitüberschreitung beim Programmieren</translation>
    </message>
    <message>
        <source>Bootloader: CRC command timeout</source>
        <translation>Bootloader: Zeitüberschreitung beim CRC-Befehl</translation>
    </message>
    <message>
        <source>Bootloader: CRC error<byte value="xd"/>File CRC: %1<byte value="xd"/>Mult.CRC: %2</source>
        <translation>Bootloader: CRC-Fehler<byte value="xd"/>CRC der Datei: %1<byte value="xd"/>CRC des Mult.: %2</translation>
    </message>
    <message>
        <source>The Harbinet must be set to TCP mode<byte value="xd"/>before updating</source>
        <translation>Der Harbinet muss vor der Aktualisierung<byte value="xd"/>in den TCP-Modus geschaltet werden</translation>
    </message>
    <message>
        <source>The Harbinet firmware cannot be updated via<byte value="xd"/>WiFi. Connect via USB first before updating</source>
        <translation>Die Harbinet-Firmware kann nicht über<byte value="xd"/>WLAN aktualisiert werden. Verbinden Sie sich vor der Aktualisierung über USB</translation>
    </message>
    <message>
        <source>Not a Harbinet firmware file</source>
        <translation>Keine Harbinet-Firmwaredatei</translation>
    </message>
    <message>
        <source>Unsupported firmware file version</source>
        <translation>Nicht unterstützte Version der Firmwaredatei</translation>
    </message>
    <message>
        <source>Firmware file is corrupt</source>
        <translation>Die Firmwaredatei ist beschädigt</translation>
    </message>
    <message>
        <source>Firmware has wrong checksum)</source>
        <translation>Die Firmware hat eine falsche Prüfsumme</translation>
    </message>
    <message>
        <source>Firmware file does not match with connected multiplexer</source>
        <translation>Die Firmwaredatei passt nicht zum angeschlossenen Multiplexer</translation>
    </message>
    <message>
        <source>Unsupported multiplexer</source>
        <translation>Nicht unterstützter Multiplexer</translation>
    </message>
    <message>
        <source>No matching firmware image found in file</source>
        <translation>In der Datei wurde kein passendes Firmware-Abbild gefunden</translation>
    </message>
    <message>
        <source>Firmware error %1</source>
        <translation>Firmwarefehler %1</translation>
    </message>
</context>
<context>
    <name>TGrid</name>
    <message>
        <source>Inputs</source>
        <translation>Eingänge</translation>
    </message>
    <message>
        <source>NMEA 2000 Sources</source>
        <translation>NMEA-2000-Quellen</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Satz</translation>
    </message>
    <message>
        <source>Div</source>
        <translation>Teiler</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Ausgänge</translation>
    </message>
    <message>
        <source>Modbus Slave</source>
        <translation>Modbus-Slave</translation>
    </message>
    <message>
        <source>XDR Sentence</source>
        <translation>XDR-Satz</translation>
    </message>
    <message>
        <source>Transducer ID</source>
        <translation>Sensor-ID</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>THNXApplication</name>
    <message>
        <source>Unexpected error</source>
        <translation>Unerwarteter Fehler</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Device:</source>
        <translation>Gerät:</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Serial:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Config file:</source>
        <translation>Konfigurationsdatei:</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Firmware %1 is older than this tool supports</source>
        <translation>Die Firmware %1 ist älter, als dieses Programm unterstützt</translation>
    </message>
    <message>
        <source>Changes to these tables are not stored in the multiplexer yet:<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>Store them first?</source>
        <translation>Änderungen an diesen Tabellen sind noch nicht im Multiplexer gespeichert:<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>Zuerst speichern?</translation>
    </message>
    <message>
        <source>Unstored changes</source>
        <translation>Nicht gespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Load the configuration file<byte value="xd"/>%1<byte value="xd"/>into the multiplexer?</source>
        <translation>Die Konfigurationsdatei<byte value="xd"/>%1<byte value="xd"/>in den Multiplexer laden?</translation>
    </message>
    <message>
        <source>Dropped files</source>
        <translation>Abgelegte Dateien</translation>
    </message>
    <message>
        <source>Only configuration files (.ini) and text files of sentences (.txt) can be dropped here. Not used:<byte value="xd"/>%1</source>
        <translation>Hier können nur Konfigurationsdateien (.ini) und Textdateien mit Sätzen (.txt) abgelegt werden. Nicht verwendet:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 holds no lines to send.</source>
        <translation>%1 enthält keine Zeilen zum Senden.</translation>
    </message>
    <message>
        <source>Send 1 line from %1 to the multiplexer?</source>
        <translation>1 Zeile aus %1 an den Multiplexer senden?</translation>
    </message>
    <message>
        <source>Send %1 lines from %2 to the multiplexer?</source>
        <translation>%1 Zeilen aus %2 an den Multiplexer senden?</translation>
    </message>
    <message>
        <source>Harbinet Configuration (*.ini)|*.ini|Harbinet Firmware Image (*.hnx)|*.hnx|WiFi Firmware Image (*.bin)|*.bin|Any file (*.*)|*.*</source>
        <translation>Harbinet-Konfiguration (*.ini)|*.ini|Harbinet-Firmware (*.hnx)|*.hnx|WLAN-Firmware (*.bin)|*.bin|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Harbinet Configuration file (*.ini)|*.ini|Log file (*.txt)|*.txt|Intel HEX file (*.hex)|*.hex|Any file (*.*)|*.*</source>
        <translation>Harbinet-Konfigurationsdatei (*.ini)|*.ini|Protokolldatei (*.txt)|*.txt|Intel-HEX-Datei (*.hex)|*.hex|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>Harbinet-3 Configuration Tool — demo (simulated multiplexer)</source>
        <translation>Harbinet-3 Konfigurationsprogramm — Demo (simulierter Multiplexer)</translation>
    </message>
    <message>
        <source>Harbinet-3 Configuration Tool V%1</source>
        <translation>Harbinet-3 Konfigurationsprogramm V%1</translation>
    </message>
    <message>
        <source>Read Configuration</source>
        <translation>Konfiguration lesen</translation>
    </message>
    <message>
        <source>Harbinet Connection</source>
        <translation>Harbinet-Verbindung</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Send NMEA</source>
        <translation>NMEA senden</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>NMEA Inputs/Outputs</source>
        <translation>NMEA-Ein-/Ausgänge</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Conversions</source>
        <translation>Umwandlungen</translation>
    </message>
    <message>
        <source>Routing</source>
        <translation>Weiterleitung</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>AIS MOB Alarm</source>
        <translation>AIS-MOB-Alarm</translation>
    </message>
    <message>
        <source>NMEA 2000</source>
        <translation>NMEA 2000</translation>
    </message>
    <message>
        <source>Log: ---</source>
        <translation>Protokoll: ---</translation>
    </message>
    <message>
        <source>Log &amp;NMEA...</source>
        <translation>&amp;NMEA protokollieren …</translation>
    </message>
    <message>
        <source>Log &amp;Diagnostic Info...</source>
        <translation>&amp;Diagnosedaten protokollieren …</translation>
    </message>
    <message>
        <source>&amp;Record traffic…</source>
        <translation>Datenverkehr &amp;aufzeichnen …</translation>
    </message>
    <message>
        <source>S&amp;top Log</source>
        <translation>Protokoll &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Load Configuration...</source>
        <translation>Konfiguration &amp;laden …</translation>
    </message>
    <message>
        <source>&amp;Save Configuration</source>
        <translation>Konfiguration &amp;speichern</translation>
    </message>
    <message>
        <source>Save Configuration &amp;As...</source>
        <translation>Konfiguration speichern &amp;unter …</translation>
    </message>
    <message>
        <source>&amp;Update Harbinet Firmware...</source>
        <translation>Harbinet-Firmware &amp;aktualisieren …</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Show Statistics</source>
        <translation>&amp;Statistik anzeigen</translation>
    </message>
    <message>
        <source>Harbinet-3&amp;E</source>
        <translation>Harbinet-3&amp;E</translation>
    </message>
    <message>
        <source>&amp;Network Setup...</source>
        <translation>&amp;Netzwerkeinstellungen …</translation>
    </message>
    <message>
        <source>&amp;Search...</source>
        <translation>&amp;Suchen …</translation>
    </message>
    <message>
        <source>&amp;Assign IP...</source>
        <translation>IP &amp;zuweisen …</translation>
    </message>
    <message>
        <source>Harbinet-3&amp;Wi</source>
        <translation>Harbinet-3&amp;Wi</translation>
    </message>
    <message>
        <source>&amp;Setup WiFi Parameters...</source>
        <translation>&amp;WLAN-Parameter einstellen …</translation>
    </message>
    <message>
        <source>&amp;Initialize WiFi Interface...</source>
        <translation>WLAN-Schnittstelle &amp;initialisieren …</translation>
    </message>
    <message>
        <source>&amp;Restore Factory Settings...</source>
        <translation>&amp;Werkseinstellungen wiederherstellen …</translation>
    </message>
    <message>
        <source>Automatic &amp;Update</source>
        <translation>Automatische &amp;Aktualisierung</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber …</translation>
    </message>
    <message>
        <source>Save Support &amp;Bundle…</source>
        <translation>&amp;Supportpaket speichern …</translation>
    </message>
    <message>
        <source>Support bundle (*.zip)|*.zip</source>
        <translation>Supportpaket (*.zip)|*.zip</translation>
    </message>
    <message>
        <source>Log: %1 lines</source>
        <translation>Protokoll: %1 Zeilen</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Update the firmware of the multiplexer<byte value="xd"/>from %1?</source>
        <translation>Die Firmware des Multiplexers<byte value="xd"/>mit %1 aktualisieren?</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Share &amp;Data</source>
        <translation>&amp;Daten teilen</translation>
    </message>
    <message numerus="yes">
        <source>Sharing on port %1: %n reading</source>
        <translation>
            <numerusform>Geteilt auf Port %1: %n Leser</numerusform>
            <numerusform>Geteilt auf Port %1: %n Leser</numerusform>
        </translation>
    </message>
    <message>
        <source>; %1 stopped reading and was dropped</source>
        <translation>; %1 las nicht mehr und wurde getrennt</translation>
    </message>
    <message>
        <source>Receiving Memory Dump</source>
        <translation>Speicherabzug wird empfangen</translation>
    </message>
    <message>
        <source>Receiving memory dump...</source>
        <translation>Speicherabzug wird empfangen …</translation>
    </message>
    <message>
        <source>Load Configuration</source>
        <translation>Konfiguration laden</translation>
    </message>
    <message>
        <source>Open Firmware Image</source>
        <translation>Firmware-Abbild öffnen</translation>
    </message>
    <message>
        <source>Open WiFi Firmware Image</source>
        <translation>WLAN-Firmware-Abbild öffnen</translation>
    </message>
    <message>
        <source>Save Configuration</source>
        <translation>Konfiguration speichern</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>Protokoll speichern</translation>
    </message>
    <message>
        <source>Save Memory Dump</source>
        <translation>Speicherauszug speichern</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung zu %1 wird aufgebaut …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindungsaufbau</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen …</translation>
    </message>
    <message>
        <source>Configuration saved to %1</source>
        <translation>Konfiguration in %1 gespeichert</translation>
    </message>
    <message>
        <source>Save Support Bundle</source>
        <translation>Support-Paket speichern</translation>
    </message>
    <message>
        <source>WiFi settings written to the multiplexer</source>
        <translation>WLAN-Einstellungen in den Multiplexer geschrieben</translation>
    </message>
    <message>
        <source>&amp;New Configuration…</source>
        <translation>&amp;Neue Konfiguration…</translation>
    </message>
    <message>
        <source>&amp;Open Configuration…</source>
        <translation>Konfiguration ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>&amp;Read Configuration</source>
        <translation>Konfiguration &amp;lesen</translation>
    </message>
    <message>
        <source>&amp;Compare with Multiplexer…</source>
        <translation>Mit Multiplexer &amp;vergleichen…</translation>
    </message>
    <message>
        <source>Send to &amp;Multiplexer…</source>
        <translation>An &amp;Multiplexer senden…</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>WiFi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>%1 (%2) with NMEA 2000</source>
        <translation>%1 (%2) mit NMEA 2000</translation>
    </message>
    <message>
        <source>%1 (%2) without NMEA 2000</source>
        <translation>%1 (%2) ohne NMEA 2000</translation>
    </message>
    <message>
        <source>Configuration without a device</source>
        <translation>Konfiguration ohne Gerät</translation>
    </message>
    <message>
        <source>The multiplexer this configuration is for:</source>
        <translation>Der Multiplexer, für den diese Konfiguration bestimmt ist:</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Nicht gespeicherte Änderungen</translation>
    </message>
    <message>
        <source>The configuration %1 has changes that are not saved.<byte value="xd"/><byte value="xd"/>Save them?</source>
        <translation>Die Konfiguration %1 hat Änderungen, die nicht gespeichert sind.<byte value="xd"/><byte value="xd"/>Sollen sie gespeichert werden?</translation>
    </message>
    <message>
        <source>%1 holds no Harbinet configuration. Compare it anyway?</source>
        <translation>%1 enthält keine Harbinet-Konfiguration. Trotzdem vergleichen?</translation>
    </message>
    <message>
        <source>%1; compare it anyway?</source>
        <translation>%1; trotzdem vergleichen?</translation>
    </message>
    <message>
        <source>%1: multiplexer %2, file %3</source>
        <translation>%1: Multiplexer %2, Datei %3</translation>
    </message>
    <message>
        <source>Sent and read back: the multiplexer holds every value sent.</source>
        <translation>Gesendet und zurückgelesen: Der Multiplexer hält jeden gesendeten Wert.</translation>
    </message>
    <message>
        <source>Compare with Multiplexer</source>
        <translation>Mit Multiplexer vergleichen</translation>
    </message>
    <message>
        <source>After sending, the multiplexer still differs:<byte value="xd"/>%1</source>
        <translation>Nach dem Senden weicht der Multiplexer noch ab:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Configuration loaded from %1 and sent to the multiplexer</source>
        <translation>Konfiguration aus %1 geladen und an den Multiplexer gesendet</translation>
    </message>
    <message>
        <source>(simulated)</source>
        <translation>(simuliert)</translation>
    </message>
</context>
<context>
    <name>TMonitorFind</name>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Text in the monitor</source>
        <translation>Text im Monitor</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter, Shift+F3)</source>
        <translation>Vorheriger Treffer (Umschalt+Eingabe, Umschalt+F3)</translation>
    </message>
    <message>
        <source>Next match (Enter, F3)</source>
        <translation>Nächster Treffer (Eingabe, F3)</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Schließen (Esc)</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
</context>
<context>
    <name>TMonitorView</name>
    <message>
        <source>View Options</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Hold the monitor still while lines keep being collected (Ctrl+P)</source>
        <translation>Den Monitor anhalten, während weiter Zeilen gesammelt werden (Strg+P)</translation>
    </message>
    <message>
        <source>No Scroll</source>
        <translation>Nicht rollen</translation>
    </message>
    <message>
        <source>TAG Blocks</source>
        <translation>TAG-Blöcke</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Input 1</source>
        <translation>Eingang 1</translation>
    </message>
    <message>
        <source>Input 2</source>
        <translation>Eingang 2</translation>
    </message>
    <message>
        <source>Input 3</source>
        <translation>Eingang 3</translation>
    </message>
    <message>
        <source>Input 4</source>
        <translation>Eingang 4</translation>
    </message>
    <message>
        <source>Conversions</source>
        <translation>Umwandlungen</translation>
    </message>
    <message>
        <source>NMEA 2000</source>
        <translation>NMEA 2000</translation>
    </message>
    <message>
        <source>Multiplexer</source>
        <translation>Multiplexer</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Output 1</source>
        <translation>Ausgang 1</translation>
    </message>
    <message>
        <source>Output 2</source>
        <translation>Ausgang 2</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Suchen …</translation>
    </message>
    <message>
        <source>Checksum error</source>
        <translation>Prüfsummenfehler</translation>
    </message>
    <message>
        <source>TAG block checksum error</source>
        <translation>Prüfsummenfehler im TAG-Block</translation>
    </message>
</context>
<context>
    <name>TN2KDeviceInfoForm</name>
    <message>
        <source>Device Information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>Gerät:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modell:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>Softwareversion:</translation>
    </message>
    <message>
        <source>Product Code:</source>
        <translation>Produktcode:</translation>
    </message>
    <message>
        <source>NMEA 2000 Version:</source>
        <translation>NMEA-2000-Version:</translation>
    </message>
    <message>
        <source>Certification Level:</source>
        <translation>Zertifizierungsstufe:</translation>
    </message>
    <message>
        <source>Load Equivalency:</source>
        <translation>Lastäquivalenz:</translation>
    </message>
    <message>
        <source>Source Address:</source>
        <translation>Quelladresse:</translation>
    </message>
    <message>
        <source>Device Instance:</source>
        <translation>Geräteinstanz:</translation>
    </message>
    <message>
        <source>System Instance</source>
        <translation>Systeminstanz</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TN2KDeviceList</name>
    <message>
        <source>No NMEA 2000 devices found</source>
        <translation>Keine NMEA-2000-Geräte gefunden</translation>
    </message>
    <message>
        <source>Device count: %1</source>
        <translation>Anzahl Geräte: %1</translation>
    </message>
    <message>
        <source>Scanning NMEA 2000 network...</source>
        <translation>NMEA-2000-Netzwerk wird durchsucht …</translation>
    </message>
    <message>
        <source>Retrieving Product info (%1)...</source>
        <translation>Produktinformationen werden abgerufen (%1) …</translation>
    </message>
    <message>
        <source>New NMEA 2000 device(s) detected, please refresh</source>
        <translation>Neue NMEA-2000-Geräte erkannt, bitte aktualisieren</translation>
    </message>
</context>
<context>
    <name>TN2KDeviceListForm</name>
    <message>
        <source>NMEA 2000 Device List</source>
        <translation>NMEA-2000-Geräteliste</translation>
    </message>
    <message>
        <source>Scanning NMEA 2000 network...</source>
        <translation>NMEA-2000-Netzwerk wird durchsucht …</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TNetworkDlg</name>
    <message>
        <source>Harbinet-3E Network Settings</source>
        <translation>Harbinet-3E-Netzwerkeinstellungen</translation>
    </message>
    <message>
        <source>IP Settings</source>
        <translation>IP-Einstellungen</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Netmask:</source>
        <translation>Netzmaske:</translation>
    </message>
    <message>
        <source>Gateway IP:</source>
        <translation>Gateway-IP:</translation>
    </message>
    <message>
        <source>Port Number:</source>
        <translation>Portnummer:</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Broadcast</translation>
    </message>
    <message>
        <source>Directed</source>
        <translation>Gerichtet</translation>
    </message>
    <message>
        <source>UDP Mode:</source>
        <translation>UDP-Modus:</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cannot connect to Harbinet</source>
        <translation>Keine Verbindung zum Harbinet möglich</translation>
    </message>
    <message>
        <source>Updating Network Settings...</source>
        <translation>Netzwerkeinstellungen werden aktualisiert …</translation>
    </message>
    <message>
        <source>Unable to verify network settings!</source>
        <translation>Die Netzwerkeinstellungen können nicht überprüft werden!</translation>
    </message>
</context>
<context>
    <name>TNewLinesMarker</name>
    <message>
        <source>1 new line ↓</source>
        <translation>1 neue Zeile ↓</translation>
    </message>
    <message>
        <source>%1 new lines ↓</source>
        <translation>%1 neue Zeilen ↓</translation>
    </message>
    <message>
        <source>Show the newest lines</source>
        <translation>Die neuesten Zeilen zeigen</translation>
    </message>
    <message>
        <source>Paused — 1 new line waiting</source>
        <translation>Angehalten — 1 neue Zeile wartet</translation>
    </message>
    <message>
        <source>Paused — %1 new lines waiting</source>
        <translation>Angehalten — %1 neue Zeilen warten</translation>
    </message>
    <message>
        <source>The monitor is paused (Ctrl+P resumes it)</source>
        <translation>Der Monitor ist angehalten (Strg+P setzt ihn fort)</translation>
    </message>
</context>
<context>
    <name>TProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Updating Harbinet Firmware</source>
        <translation>Harbinet-Firmware wird aktualisiert</translation>
    </message>
</context>
<context>
    <name>TRouteGridModel</name>
    <message>
        <source>Sentence &quot;%1&quot; is not a sentence address.</source>
        <translation>Satz &quot;%1&quot; ist keine Satzadresse.</translation>
    </message>
</context>
<context>
    <name>TSession</name>
    <message>
        <source>&apos;%1&apos;: missing &apos;]&apos;</source>
        <translation>&apos;%1&apos;: &apos;]&apos; fehlt</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not ADDRESS:PORT</source>
        <translation>&apos;%1&apos; ist nicht ADRESSE:PORT</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an IP address</source>
        <translation>&apos;%1&apos; ist keine IP-Adresse</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid port number</source>
        <translation>&apos;%1&apos; ist keine gültige Portnummer</translation>
    </message>
    <message>
        <source>Unable to share the data on %1:%2: %3</source>
        <translation>Die Daten können nicht auf %1:%2 geteilt werden: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid network port.</source>
        <translation>&quot;%1&quot; ist kein gültiger Netzwerkport.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names no host.</source>
        <translation>&quot;%1&quot; nennt keinen Host.</translation>
    </message>
    <message>
        <source>Unknown scheme &quot;%1&quot;: tcp://, udp:// or udp-all://.</source>
        <translation>Unbekanntes Schema &quot;%1&quot;: tcp://, udp:// oder udp-all://.</translation>
    </message>
    <message>
        <source>No port given.</source>
        <translation>Kein Port angegeben.</translation>
    </message>
    <message>
        <source>Unknown port &quot;%1&quot;.</source>
        <translation>Unbekannter Port &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Multiplexer does not respond</source>
        <translation>Der Multiplexer antwortet nicht</translation>
    </message>
    <message>
        <source>Unable to open %1.<byte value="xd"/>The port may be opened by another application.</source>
        <translation>%1 kann nicht geöffnet werden.<byte value="xd"/>Die Schnittstelle ist vielleicht von einem anderen Programm geöffnet.</translation>
    </message>
    <message>
        <source>TCP Connection lost</source>
        <translation>TCP-Verbindung verloren</translation>
    </message>
    <message>
        <source>Routing table %1 not stored: the sentence needs 5 characters.</source>
        <translation>Weiterleitungstabelle %1 nicht gespeichert: Der Satz braucht 5 Zeichen.</translation>
    </message>
    <message>
        <source>AIS MOB table %1 not stored: the MMSI needs 9 digits.</source>
        <translation>AIS-MOB-Tabelle %1 nicht gespeichert: Die MMSI braucht 9 Ziffern.</translation>
    </message>
    <message>
        <source>The configuration could not be read completely; press Read Configuration</source>
        <translation>Die Konfiguration konnte nicht vollständig gelesen werden; drücken Sie „Konfiguration lesen“</translation>
    </message>
    <message>
        <source>The multiplexer is still busy with a send</source>
        <translation>Der Multiplexer ist noch mit einer Übertragung beschäftigt</translation>
    </message>
    <message>
        <source>%1 holds no Harbinet configuration. Send it anyway?</source>
        <translation>%1 enthält keine Harbinet-Konfiguration. Trotzdem senden?</translation>
    </message>
    <message>
        <source>%1; send it anyway?</source>
        <translation>%1; trotzdem senden?</translation>
    </message>
    <message>
        <source>Entries of %1 left out:<byte value="xd"/></source>
        <translation>Aus %1 ausgelassene Einträge:<byte value="xd"/></translation>
    </message>
    <message>
        <source>The multiplexer is waiting in its bootloader for new firmware.<byte value="xd"/>Do you want to update it now?</source>
        <translation>Der Multiplexer wartet in seinem Bootloader auf neue Firmware.<byte value="xd"/>Möchten Sie ihn jetzt aktualisieren?</translation>
    </message>
    <message>
        <source>The version of this firmware file is lower than the version<byte value="xd"/>of the multiplexer. Do you really want to proceed?</source>
        <translation>Die Version dieser Firmwaredatei ist niedriger als die Version<byte value="xd"/>des Multiplexers. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>The firmware update was successful</source>
        <translation>Die Firmware wurde erfolgreich aktualisiert</translation>
    </message>
    <message>
        <source>This will restore the factory settings<byte value="xd"/>of the multiplexer. Do you really want to proceed?</source>
        <translation>Damit werden die Werkseinstellungen<byte value="xd"/>des Multiplexers wiederhergestellt. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>A memory dump of %1 bytes was announced; the multiplexer cannot hold that much, and it is ignored.</source>
        <translation>Ein Speicherabzug von %1 Bytes wurde angekündigt; so viel kann der Multiplexer nicht enthalten, er wird ignoriert.</translation>
    </message>
    <message>
        <source>The memory dump stopped after %1 of %2 blocks</source>
        <translation>Der Speicherabzug brach nach %1 von %2 Blöcken ab</translation>
    </message>
    <message>
        <source>The firmware update failed</source>
        <translation>Die Aktualisierung der Firmware ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Starting bootloader...</source>
        <translation>Bootloader wird gestartet …</translation>
    </message>
    <message>
        <source>Bootloader: Initialisation failed</source>
        <translation>Bootloader: Initialisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>HNXConfig3 has detected incompatible firmware in<byte value="xd"/>your Harbinet.<byte value="xd"/><byte value="xd"/>Would you like to perform an automatic update?</source>
        <translation>HNXConfig3 hat in Ihrem Harbinet inkompatible<byte value="xd"/>Firmware erkannt.<byte value="xd"/><byte value="xd"/>Möchten Sie eine automatische Aktualisierung durchführen?</translation>
    </message>
    <message>
        <source>Unable to read Harbinet capabilities!</source>
        <translation>Die Fähigkeiten des Harbinet können nicht gelesen werden!</translation>
    </message>
    <message>
        <source>This version of HNXConfig does not support<byte value="xd"/>the connected multiplexer.</source>
        <translation>Diese Version von HNXConfig unterstützt<byte value="xd"/>den angeschlossenen Multiplexer nicht.</translation>
    </message>
    <message>
        <source>Raymarine SeaTalk-STNG Converter found.<byte value="xd"/>Input 1 is set from SeaTalk-STNG to<byte value="xd"/>SeaTalk to avoid a data-loop.</source>
        <translation>Raymarine SeaTalk-STNG-Konverter gefunden.<byte value="xd"/>Eingang 1 wird von SeaTalk-STNG auf<byte value="xd"/>SeaTalk umgestellt, um eine Datenschleife zu vermeiden.</translation>
    </message>
    <message>
        <source>Error Creating &quot;%1&quot;</source>
        <translation>Fehler beim Anlegen von &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>TSettingItems</name>
    <message>
        <source>Text to NMEA</source>
        <translation>Text nach NMEA</translation>
    </message>
    <message>
        <source>Text to PTXT</source>
        <translation>Text nach PTXT</translation>
    </message>
    <message>
        <source>Plain Text</source>
        <translation>Klartext</translation>
    </message>
    <message>
        <source>1 sec.</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>2 sec.</source>
        <translation>2 s</translation>
    </message>
    <message>
        <source>3 sec.</source>
        <translation>3 s</translation>
    </message>
    <message>
        <source>5 sec.</source>
        <translation>5 s</translation>
    </message>
    <message>
        <source>10 sec.</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>30 sec.</source>
        <translation>30 s</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Override</source>
        <translation>Vorrang</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>NMEA 0183 Gateway</source>
        <translation>NMEA-0183-Gateway</translation>
    </message>
    <message>
        <source>PC Gateway</source>
        <translation>PC-Gateway</translation>
    </message>
    <message>
        <source>AIS</source>
        <translation>AIS</translation>
    </message>
    <message>
        <source>AIS (&lt; V2)</source>
        <translation>AIS (&lt; V2)</translation>
    </message>
    <message>
        <source>Autopilot</source>
        <translation>Autopilot</translation>
    </message>
    <message>
        <source>Depth</source>
        <translation>Tiefe</translation>
    </message>
    <message>
        <source>Depth &amp; Speed</source>
        <translation>Tiefe &amp; Fahrt</translation>
    </message>
    <message>
        <source>Display/User Interface/Plotter</source>
        <translation>Anzeige/Bedienteil/Plotter</translation>
    </message>
    <message>
        <source>DSC (&lt; V2)</source>
        <translation>DSC (&lt; V2)</translation>
    </message>
    <message>
        <source>ECDIS ( &lt; V2)</source>
        <translation>ECDIS ( &lt; V2)</translation>
    </message>
    <message>
        <source>ECS (&lt; V2)</source>
        <translation>ECS (&lt; V2)</translation>
    </message>
    <message>
        <source>EPIRB</source>
        <translation>EPIRB</translation>
    </message>
    <message>
        <source>EPIRB (&lt; V2)</source>
        <translation>EPIRB (&lt; V2)</translation>
    </message>
    <message>
        <source>General Purpose Display (&lt; V2)</source>
        <translation>Universalanzeige (&lt; V2)</translation>
    </message>
    <message>
        <source>Heading (&lt; V2)</source>
        <translation>Steuerkurs (&lt; V2)</translation>
    </message>
    <message>
        <source>Ownship Attitude</source>
        <translation>Lage des eigenen Schiffs</translation>
    </message>
    <message>
        <source>Integrated Instruments (&lt; V2)</source>
        <translation>Integrierte Instrumente (&lt; V2)</translation>
    </message>
    <message>
        <source>Integrated Navigation (&lt; V2)</source>
        <translation>Integrierte Navigation (&lt; V2)</translation>
    </message>
    <message>
        <source>Integrated Navigation System</source>
        <translation>Integriertes Navigationssystem</translation>
    </message>
    <message>
        <source>Man Overboard</source>
        <translation>Mensch über Bord</translation>
    </message>
    <message>
        <source>MF/HF Radio (&lt; V2)</source>
        <translation>MF/HF-Funk (&lt; V2)</translation>
    </message>
    <message>
        <source>Ownship Position (GNSS)</source>
        <translation>Position des eigenen Schiffs (GNSS)</translation>
    </message>
    <message>
        <source>Ownship Position (Loran C)</source>
        <translation>Position des eigenen Schiffs (Loran C)</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation>Radar</translation>
    </message>
    <message>
        <source>Rudder</source>
        <translation>Ruder</translation>
    </message>
    <message>
        <source>Satellite Communications</source>
        <translation>Satellitenkommunikation</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Fahrt</translation>
    </message>
    <message>
        <source>Turn Rate (&lt; V2)</source>
        <translation>Drehrate (&lt; V2)</translation>
    </message>
    <message>
        <source>VHF Radio with DSC</source>
        <translation>UKW-Funk mit DSC</translation>
    </message>
    <message>
        <source>Voyage Data Recorder</source>
        <translation>Schiffsdatenschreiber</translation>
    </message>
    <message>
        <source>Voyage Data Recorder (&lt; V2)</source>
        <translation>Schiffsdatenschreiber (&lt; V2)</translation>
    </message>
    <message>
        <source>Water Temperature</source>
        <translation>Wassertemperatur</translation>
    </message>
    <message>
        <source>Weather Instrument (&lt; V2)</source>
        <translation>Wetterinstrument (&lt; V2)</translation>
    </message>
    <message>
        <source>Wind/Pressure/Humidity</source>
        <translation>Wind/Luftdruck/Feuchte</translation>
    </message>
    <message>
        <source>UDP All</source>
        <translation>UDP (alle)</translation>
    </message>
</context>
<context>
    <name>TStats</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>NMEA 2000</source>
        <translation>NMEA 2000</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>Ausgänge</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Process
Time (ms)</source>
        <translation>Verarbeitung
Zeit (ms)</translation>
    </message>
    <message>
        <source>Save as CSV</source>
        <translation>Als CSV speichern</translation>
    </message>
    <message>
        <source>Save Load History</source>
        <translation>Lastverlauf speichern</translation>
    </message>
    <message>
        <source>CSV file (*.csv)|*.csv|Any file (*.*)|*.*</source>
        <translation>CSV-Datei (*.csv)|*.csv|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>%1 was not found</source>
        <translation>%1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The load plot is not available: %1</source>
        <translation>Die Lastkurve ist nicht verfügbar: %1</translation>
    </message>
</context>
<context>
    <name>TTabConversions</name>
    <message>
        <source>NMEA 0183 Conversions</source>
        <translation>NMEA-0183-Umwandlungen</translation>
    </message>
    <message>
        <source>Heading Magnetic &lt;--&gt; True (HDG &lt;--&gt; HDT)</source>
        <translation>Kurs missweisend &lt;--&gt; rechtweisend (HDG &lt;--&gt; HDT)</translation>
    </message>
    <message>
        <source>Reverse Heading  (HDM/HDG/HDT/THS)</source>
        <translation>Kurs umkehren (HDM/HDG/HDT/THS)</translation>
    </message>
    <message>
        <source>COG to True Heading (VTG -&gt; HDT)</source>
        <translation>Kurs über Grund zu rechtweisendem Kurs (VTG -&gt; HDT)</translation>
    </message>
    <message>
        <source>HDT &lt;-&gt; THS</source>
        <translation>HDT &lt;-&gt; THS</translation>
    </message>
    <message>
        <source>VWR &lt;--&gt; MWV</source>
        <translation>VWR &lt;--&gt; MWV</translation>
    </message>
    <message>
        <source>Apparent to True Wind (MWV,R -&gt; MWV,T)</source>
        <translation>Scheinbarer zu wahrem Wind (MWV,R -&gt; MWV,T)</translation>
    </message>
    <message>
        <source>Calculate Wind Direction (MWV,T -&gt; MWD)</source>
        <translation>Windrichtung berechnen (MWV,T -&gt; MWD)</translation>
    </message>
    <message>
        <source>Reverse Wind Angle (MWV)</source>
        <translation>Windwinkel umkehren (MWV)</translation>
    </message>
    <message>
        <source>GPS Speed to Log Speed (VTG -&gt; VHW)</source>
        <translation>GPS-Fahrt zu Logge-Fahrt (VTG -&gt; VHW)</translation>
    </message>
    <message>
        <source>Log Speed to GPS Speed (VHW -&gt; VTG)</source>
        <translation>Logge-Fahrt zu GPS-Fahrt (VHW -&gt; VTG)</translation>
    </message>
    <message>
        <source>Reverse Speed (VBW)</source>
        <translation>Fahrt umkehren (VBW)</translation>
    </message>
    <message>
        <source>Combine Heading and Speed into VHW</source>
        <translation>Kurs und Fahrt in VHW zusammenführen</translation>
    </message>
    <message>
        <source>TLL to WPL</source>
        <translation>TLL zu WPL</translation>
    </message>
    <message>
        <source>TLL to PGN 130074</source>
        <translation>TLL zu PGN 130074</translation>
    </message>
    <message>
        <source>STW</source>
        <translation>STW</translation>
    </message>
    <message>
        <source>SOG</source>
        <translation>SOG</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Heading</source>
        <translation>Kurs</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Fahrt</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Speed source for True Wind:</source>
        <translation>Fahrtquelle für wahren Wind:</translation>
    </message>
    <message>
        <source>Data Sources</source>
        <translation>Datenquellen</translation>
    </message>
    <message>
        <source>Main Heading:</source>
        <translation>Hauptkurs:</translation>
    </message>
    <message>
        <source>Rotating Heading:</source>
        <translation>Wechselnder Kurs:</translation>
    </message>
    <message>
        <source>Rotating Wind:</source>
        <translation>Wechselnder Wind:</translation>
    </message>
    <message>
        <source>Available while &quot;%1&quot; is on</source>
        <translation>Verfügbar, solange „%1“ eingeschaltet ist</translation>
    </message>
</context>
<context>
    <name>TTabInputs</name>
    <message>
        <source>Input Settings</source>
        <translation>Eingänge</translation>
    </message>
    <message>
        <source>AIS MOB Alarm mute input</source>
        <translation>Stummschalteingang des AIS-MOB-Alarms</translation>
    </message>
    <message>
        <source>NMEA 2000:</source>
        <translation>NMEA 2000:</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Talker ID</source>
        <translation>Talker-ID</translation>
    </message>
    <message>
        <source>Default Route</source>
        <translation>Standardweg</translation>
    </message>
    <message>
        <source>In %1:</source>
        <translation>Ein %1:</translation>
    </message>
    <message>
        <source>Conv:</source>
        <translation>Umw.:</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>Ausgänge</translation>
    </message>
    <message>
        <source>Output NMEA V1.5</source>
        <translation>NMEA V1.5 ausgeben</translation>
    </message>
    <message>
        <source>Ignore Divisor</source>
        <translation>Teiler ignorieren</translation>
    </message>
    <message>
        <source>Modbus</source>
        <translation>Modbus</translation>
    </message>
    <message>
        <source>Host Data</source>
        <translation>Host-Daten</translation>
    </message>
    <message>
        <source>Out 1:</source>
        <translation>Aus 1:</translation>
    </message>
    <message>
        <source>Out 2:</source>
        <translation>Aus 2:</translation>
    </message>
    <message>
        <source>Priority Control</source>
        <translation>Vorrangsteuerung</translation>
    </message>
    <message>
        <source>Check GPS status</source>
        <translation>GPS-Status prüfen</translation>
    </message>
    <message>
        <source>Timeout:</source>
        <translation>Zeitlimit:</translation>
    </message>
    <message>
        <source>Input 1 in a SeaTalk mode runs at the SeaTalk speed</source>
        <translation>Eingang 1 in einem SeaTalk-Modus läuft mit der SeaTalk-Geschwindigkeit</translation>
    </message>
</context>
<context>
    <name>TTabN2K</name>
    <message>
        <source>Generate $MXPGN</source>
        <translation>$MXPGN erzeugen</translation>
    </message>
    <message>
        <source>From unknown PGN&apos;s</source>
        <translation>Aus unbekannten PGNs</translation>
    </message>
    <message>
        <source>From all PGN&apos;s</source>
        <translation>Aus allen PGNs</translation>
    </message>
    <message>
        <source>Device Settings</source>
        <translation>Geräteeinstellungen</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>SA</translation>
    </message>
    <message>
        <source>DI</source>
        <translation>DI</translation>
    </message>
    <message>
        <source>Main:</source>
        <translation>Haupt:</translation>
    </message>
    <message>
        <source>In 1:</source>
        <translation>Ein 1:</translation>
    </message>
    <message>
        <source>In 2:</source>
        <translation>Ein 2:</translation>
    </message>
    <message>
        <source>In 3:</source>
        <translation>Ein 3:</translation>
    </message>
    <message>
        <source>In 4:</source>
        <translation>Ein 4:</translation>
    </message>
    <message>
        <source>Conv:</source>
        <translation>Umw.:</translation>
    </message>
    <message>
        <source>Device List</source>
        <translation>Geräteliste</translation>
    </message>
</context>
<context>
    <name>TTabOptions</name>
    <message>
        <source>General Options</source>
        <translation>Allgemeine Optionen</translation>
    </message>
    <message>
        <source>AIS MOB Alarm</source>
        <translation>AIS-MOB-Alarm</translation>
    </message>
    <message>
        <source>AIS Own Position to GPS data</source>
        <translation>Eigene AIS-Position als GPS-Daten</translation>
    </message>
    <message>
        <source>Raw SeaTalk (PKWMST)</source>
        <translation>SeaTalk roh (PKWMST)</translation>
    </message>
    <message>
        <source>SeaTalk depth in meters</source>
        <translation>SeaTalk-Tiefe in Metern</translation>
    </message>
    <message>
        <source>Suppress GPS pinning</source>
        <translation>GPS-Festhalten unterdrücken</translation>
    </message>
    <message>
        <source>TAG Blocks</source>
        <translation>TAG-Blöcke</translation>
    </message>
    <message>
        <source>Use internal variation table</source>
        <translation>Interne Missweisungstabelle verwenden</translation>
    </message>
    <message>
        <source>Slave Address:</source>
        <translation>Slave-Adresse:</translation>
    </message>
    <message>
        <source>Modbus:</source>
        <translation>Modbus:</translation>
    </message>
    <message>
        <source>Unique ID:</source>
        <translation>Eindeutige ID:</translation>
    </message>
    <message>
        <source>NMEA 0183 from SeaTalk</source>
        <translation>NMEA 0183 aus SeaTalk</translation>
    </message>
    <message>
        <source>RMC</source>
        <translation>RMC</translation>
    </message>
    <message>
        <source>GGA</source>
        <translation>GGA</translation>
    </message>
    <message>
        <source>GLL</source>
        <translation>GLL</translation>
    </message>
    <message>
        <source>VTG</source>
        <translation>VTG</translation>
    </message>
    <message>
        <source>GSx</source>
        <translation>GSx</translation>
    </message>
    <message>
        <source>10 Hz</source>
        <translation>10 Hz</translation>
    </message>
    <message>
        <source>RMB</source>
        <translation>RMB</translation>
    </message>
    <message>
        <source>APB</source>
        <translation>APB</translation>
    </message>
    <message>
        <source>XTE</source>
        <translation>XTE</translation>
    </message>
    <message>
        <source>BWx</source>
        <translation>BWx</translation>
    </message>
    <message>
        <source>ZTG</source>
        <translation>ZTG</translation>
    </message>
    <message>
        <source>ZDA</source>
        <translation>ZDA</translation>
    </message>
    <message>
        <source>MDA</source>
        <translation>MDA</translation>
    </message>
    <message>
        <source>VBW/VHW (Speed) at 10 Hz</source>
        <translation>VBW/VHW (Fahrt) mit 10 Hz</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>Autopilot</source>
        <translation>Autopilot</translation>
    </message>
    <message>
        <source>System Time:</source>
        <translation>Systemzeit:</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Attitude:</source>
        <translation>Lage:</translation>
    </message>
    <message>
        <source>True heading:</source>
        <translation>Rechtweisender Kurs:</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>NMEA 0183 from NMEA 2000 and SeaTalk</source>
        <translation>NMEA 0183 aus NMEA 2000 und SeaTalk</translation>
    </message>
    <message>
        <source>ZDA/PGN 126992</source>
        <translation>ZDA/PGN 126992</translation>
    </message>
    <message>
        <source>Available while input 1 is in a SeaTalk mode</source>
        <translation>Verfügbar, solange Eingang 1 in einem SeaTalk-Modus ist</translation>
    </message>
    <message>
        <source>A unique ID holds only letters and digits, at most 12</source>
        <translation>Eine eindeutige ID enthält nur Buchstaben und Ziffern, höchstens 12</translation>
    </message>
</context>
<context>
    <name>TTabTables</name>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Erfassen</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Sperren</translation>
    </message>
    <message>
        <source>No Match:</source>
        <translation>Ohne Treffer:</translation>
    </message>
    <message>
        <source>Enable Diagnostics</source>
        <translation>Diagnose einschalten</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>%1 (not stored)</source>
        <translation>%1 (nicht gespeichert)</translation>
    </message>
    <message>
        <source>Store*</source>
        <translation>Speichern*</translation>
    </message>
    <message>
        <source>The table has changes the multiplexer does not hold yet: store them</source>
        <translation>Die Tabelle hat Änderungen, die der Multiplexer noch nicht hat: speichern</translation>
    </message>
    <message>
        <source>Routing table stored in the multiplexer</source>
        <translation>Routing-Tabelle im Multiplexer gespeichert</translation>
    </message>
    <message>
        <source>Modbus table stored in the multiplexer</source>
        <translation>Modbus-Tabelle im Multiplexer gespeichert</translation>
    </message>
    <message>
        <source>AIS MOB table stored in the multiplexer</source>
        <translation>AIS-MOB-Tabelle im Multiplexer gespeichert</translation>
    </message>
</context>
<context>
    <name>TUserDialogs</name>
    <message>
        <source>Store</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>TWiFi</name>
    <message>
        <source>No SSID entered or SSID too long (maximum 32 char.)</source>
        <translation>Keine SSID eingegeben oder SSID zu lang (höchstens 32 Zeichen)</translation>
    </message>
    <message>
        <source>Invalid character in SSID (!$*\^ or ,)</source>
        <translation>Ungültiges Zeichen in der SSID (!$*\^ oder ,)</translation>
    </message>
    <message>
        <source>Password must be at least 8 characters</source>
        <translation>Das Passwort muss mindestens 8 Zeichen lang sein</translation>
    </message>
    <message>
        <source>Password too long (maximum 31 char.)</source>
        <translation>Passwort zu lang (höchstens 31 Zeichen)</translation>
    </message>
    <message>
        <source>Invalid character in password (!$*\^ or ,)</source>
        <translation>Ungültiges Zeichen im Passwort (!$*\^ oder ,)</translation>
    </message>
    <message>
        <source>Select a channel from 1 to %1</source>
        <translation>Wählen Sie einen Kanal von 1 bis %1</translation>
    </message>
    <message>
        <source>This will restore the factory settings of the WiFi interface to:<byte value="xd"/><byte value="xd"/>SSID:		Harbinet-%1<byte value="xd"/>Password:	TideMark<byte value="xd"/><byte value="xd"/>Do you really want to proceed?</source>
        <translation>Damit wird die WLAN-Schnittstelle auf die Werkseinstellungen zurückgesetzt:<byte value="xd"/><byte value="xd"/>SSID:		Harbinet-%1<byte value="xd"/>Passwort:	TideMark<byte value="xd"/><byte value="xd"/>Möchten Sie wirklich fortfahren?</translation>
    </message>
</context>
<context>
    <name>TWiSettings</name>
    <message>
        <source>WiFi Access Point Parameters</source>
        <translation>Parameter des WLAN-Zugangspunkts</translation>
    </message>
</context>
<context>
    <name>TXPortListDlg</name>
    <message>
        <source>Search results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>No Harbinet-3E found</source>
        <translation>Kein Harbinet-3E gefunden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <source>Change IP Address</source>
        <translation>IP-Adresse ändern</translation>
    </message>
    <message>
        <source>Select a Harbinet-3E:</source>
        <translation>Wählen Sie einen Harbinet-3E:</translation>
    </message>
    <message>
        <source>This restores the factory default network settings.<byte value="xd"/>Do you really want to proceed?</source>
        <translation>Damit werden die werkseitigen Netzwerkeinstellungen wiederhergestellt.<byte value="xd"/>Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Restoring Default Network Settings...</source>
        <translation>Werkseitige Netzwerkeinstellungen werden wiederhergestellt …</translation>
    </message>
    <message>
        <source>Cannot connect to Harbinet</source>
        <translation>Keine Verbindung zum Harbinet möglich</translation>
    </message>
</context>
</TS>
