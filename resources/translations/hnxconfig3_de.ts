<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TAssignIPDlg</name>
    <message>
        <source>Assign IP Address</source>
        <translation>IP-Adresse zuweisen</translation>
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
    <name>TWiSettings</name>
    <message>
        <source>WiFi Access Point Parameters</source>
        <translation>Parameter des WLAN-Zugangspunkts</translation>
    </message>
</context>
</TS>
