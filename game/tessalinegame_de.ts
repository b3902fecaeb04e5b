<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="ru">
<context>
    <name>MainWindow</name>
    <message>
        <source>Игра Тессалин</source>
        <translation>Tessaline-Spiel</translation>
    </message>
    <message>
        <source>ЭЭГ недоступно!</source>
        <translation>EEG nicht verfügbar!</translation>
    </message>
    <message>
        <source>Следующие контакты отошли: </source>
        <translation>Folgende Kontakte haben sich gelöst: </translation>
    </message>
    <message>
        <source>Идет подключение к ЭЭГ</source>
        <translation>Verbindung zum EEG wird hergestellt</translation>
    </message>
    <message>
        <source>НАЧАТЬ</source>
        <translation>STARTEN</translation>
    </message>
    <message>
        <source>ПРОДОЛЖИТЬ</source>
        <translation>WEITER</translation>
    </message>
    <message>
        <source>НАЧАТЬ
СНАЧАЛА</source>
        <translation>NEU
BEGINNEN</translation>
    </message>
    <message>
        <source>ВЫХОД</source>
        <translation>BEENDEN</translation>
    </message>
    <message>
        <source>
Предыдущий результат калибровки: %i/%i</source>
        <translation>
Vorheriges Kalibrierungsergebnis: %i/%i</translation>
    </message>
    <message>
        <source>Остутствует связь с сервером</source>
        <translation>Keine Verbindung zum Server</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером</source>
        <translation>Falscher Benutzername oder falsches Passwort für den Server</translation>
    </message>
    <message>
        <source>Необходимо потренироваться еще. Сделайте небольшую паузу и повторите процесс. Старайтесь более четко и эмоционально отмечать моменты целевых подсветок и меньше отвлекаться на другие подсветки, а также посторонние мысли.</source>
        <translation>Sie brauchen noch etwas Übung. Machen Sie eine kurze Pause und wiederholen Sie den Vorgang. Versuchen Sie, die Momente, in denen das Ziel aufleuchtet, deutlicher und gefühlvoller wahrzunehmen und sich weniger von den anderen Aufleuchtungen und von fremden Gedanken ablenken zu lassen.</translation>
    </message>
    <message>
        <source>Отлично! Теперь можно приступить к настоящей калибровке!</source>
        <translation>Ausgezeichnet! Jetzt können Sie mit der richtigen Kalibrierung beginnen!</translation>
    </message>
    <message>
        <source>Отлично! Теперь возможен переход к следующему уровню тренировки.</source>
        <translation>Ausgezeichnet! Jetzt können Sie zur nächsten Trainingsstufe übergehen.</translation>
    </message>
    <message>
        <source>СТАРТ ЧЕРЕЗ %i</source>
        <translation>START IN %i</translation>
    </message>
    <message>
        <source>ОТДОХНИТЕ! СТАРТ ЧЕРЕЗ %i</source>
        <translation>RUHEN SIE SICH AUS! START IN %i</translation>
    </message>
    <message>
        <source>Отсутствует связь с сервером!</source>
        <translation>Keine Verbindung zum Server!</translation>
    </message>
    <message>
        <source>Неверный логин/пароль для связи с сервером!</source>
        <translation>Falscher Benutzername oder falsches Passwort für den Server!</translation>
    </message>
    <message>
        <source>Не получен ответ классификатора!</source>
        <translation>Keine Antwort vom Klassifikator!</translation>
    </message>
    <message>
        <source>Жду результатов калибровки...</source>
        <translation>Warte auf die Kalibrierungsergebnisse...</translation>
    </message>
    <message>
        <source>Во всех ячейках сетки находятся изображения животных, одно из которых вначале будет выделено более ярким (светлым) цветом, и увеличено в размерах. Это – «целевое изображение». Ваша задача заключается в том, чтобы смотреть на целевое изображение и мысленно четко и эмоционально реагировать (считать) в ответ на его подсветки. В момент подсветки целевое изображение также будет немного видоизменяться. Когда все подсветки закончатся, то после небольшой паузы будет предложено следующее целевое изображение, и процесс повторится. Постарайтесь не обращать внимания и не отвлекаться на подсветки других изображений (кроме целевого), ограничить всякие движения и не отвлекаться на посторонние мысли.</source>
        <translation>In jeder Zelle des Rasters befindet sich das Bild eines Tieres; eines davon wird zu Beginn in einer helleren Farbe hervorgehoben und vergrößert. Das ist das „Zielbild“. Ihre Aufgabe ist es, auf das Zielbild zu schauen und in Gedanken deutlich und gefühlvoll auf sein Aufleuchten zu reagieren (zu zählen). Während es aufleuchtet, verändert sich das Zielbild auch ein wenig. Wenn alle Aufleuchtungen vorbei sind, wird nach einer kurzen Pause das nächste Zielbild angeboten, und der Vorgang wiederholt sich. Versuchen Sie, das Aufleuchten der anderen Bilder (außer dem Zielbild) nicht zu beachten, Bewegungen zu vermeiden und sich nicht von fremden Gedanken ablenken zu lassen.</translation>
    </message>
    <message>
        <source>Во всех ячейках сетки находятся изображения животных, одно из которых вначале будет выделено более ярким (светлым) цветом, которое называется целевым. Ваше задание будет таким же, как и на предыдущем этапе – смотреть на целевое изображение и мысленно четко и эмоционально реагировать (считать) в ответ на его подсветки. Когда все подсветки закончатся, то после небольшой паузы будет предложено следующее целевое изображение, и процесс повторится. Старайтесь выполнять задание так же тщательно и внимательно, как и на предыдущем этапе.</source>
        <translation>In jeder Zelle des Rasters befindet sich das Bild eines Tieres; eines davon, das Zielbild, wird zu Beginn in einer helleren Farbe hervorgehoben. Ihre Aufgabe ist dieselbe wie in der vorigen Stufe: Schauen Sie auf das Zielbild und reagieren Sie in Gedanken deutlich und gefühlvoll auf sein Aufleuchten (zählen Sie). Wenn alle Aufleuchtungen vorbei sind, wird nach einer kurzen Pause das nächste Zielbild angeboten, und der Vorgang wiederholt sich. Versuchen Sie, die Aufgabe so sorgfältig und aufmerksam zu erfüllen wie in der vorigen Stufe.</translation>
    </message>
    <message>
        <source>Во всех ячейках сетки будут расположены буквы. Одна из букв сетки вначале будет выделена более ярким (светлым) цветом, чем остальные. Эта буква называется «целевой». Когда начнутся подсветки строк и столбцов, Вашей задачей, как и на предыдущих этапах, будет мысленно четко и эмоционально реагировать (считать) в ответ на подсветки целевой буквы. Когда все подсветки закончатся, то после небольшой паузы будет предложена следующая целевая буква, и процесс повторится. Старайтесь выполнять задание так же тщательно и внимательно, как и на предыдущем этапе.</source>
        <translation>In jeder Zelle des Rasters steht ein Buchstabe. Einer der Buchstaben wird zu Beginn in einer helleren Farbe als die anderen hervorgehoben. Dieser Buchstabe heißt „Ziel“. Wenn die Zeilen und Spalten aufzuleuchten beginnen, ist es wie in den vorigen Stufen Ihre Aufgabe, in Gedanken deutlich und gefühlvoll auf das Aufleuchten des Zielbuchstabens zu reagieren (zu zählen). Wenn alle Aufleuchtungen vorbei sind, wird nach einer kurzen Pause der nächste Zielbuchstabe angeboten, und der Vorgang wiederholt sich. Versuchen Sie, die Aufgabe so sorgfältig und aufmerksam zu erfüllen wie in der vorigen Stufe.</translation>
    </message>
    <message>
        <source>Теперь размер сетки немного увеличен. В остальном задание остается таким же, как и на предыдущем этапе. Одна из букв сетки вначале будет выделена более ярким (светлым) цветом, чем остальные. Это буква называется «целевой». Когда начнутся подсветки строк и столбцов, Вашей задачей будет мысленно четко и эмоционально реагировать (считать) в ответ на подсветки целевой буквы. Когда все подсветки закончатся, то после небольшой паузы будет предложена следующая целевая буква, и процесс повторится. Старайтесь выполнять задание так же тщательно и внимательно, как и на предыдущем этапе.</source>
        <translation>Jetzt ist das Raster etwas größer. Sonst bleibt die Aufgabe dieselbe wie in der vorigen Stufe. Einer der Buchstaben wird zu Beginn in einer helleren Farbe als die anderen hervorgehoben. Dieser Buchstabe heißt „Ziel“. Wenn die Zeilen und Spalten aufzuleuchten beginnen, ist es Ihre Aufgabe, in Gedanken deutlich und gefühlvoll auf das Aufleuchten des Zielbuchstabens zu reagieren (zu zählen). Wenn alle Aufleuchtungen vorbei sind, wird nach einer kurzen Pause der nächste Zielbuchstabe angeboten, und der Vorgang wiederholt sich. Versuchen Sie, die Aufgabe so sorgfältig und aufmerksam zu erfüllen wie in der vorigen Stufe.</translation>
    </message>
    <message>
        <source>Теперь сетка видоизменилась еще больше. В ней также появились различные символы и короткие фразы. Однако задание остается таким же, как и на предыдущем этапе. Одна из ячеек сетки вначале будет выделена более ярким (светлым) цветом, чем остальные. Эта ячейка называется «целевой». Целевой может стать любая ячейка на экране. Когда начнутся подсветки строк и столбцов, Вашей задачей будет мысленно четко и эмоционально реагировать (считать) в ответ на подсветки целевой ячейки. Когда все подсветки закончатся, то после небольшой паузы будет предложена следующая целевая ячейка, и процесс повторится. Старайтесь выполнять задание так же тщательно и внимательно, как и на предыдущем этапе.</source>
        <translation>Jetzt hat sich das Raster noch mehr verändert. Es enthält auch verschiedene Zeichen und kurze Sätze. Die Aufgabe bleibt jedoch dieselbe wie in der vorigen Stufe. Eine der Zellen wird zu Beginn in einer helleren Farbe als die anderen hervorgehoben. Diese Zelle heißt „Ziel“. Jede Zelle auf dem Bildschirm kann zum Ziel werden. Wenn die Zeilen und Spalten aufzuleuchten beginnen, ist es Ihre Aufgabe, in Gedanken deutlich und gefühlvoll auf das Aufleuchten der Zielzelle zu reagieren (zu zählen). Wenn alle Aufleuchtungen vorbei sind, wird nach einer kurzen Pause die nächste Zielzelle angeboten, und der Vorgang wiederholt sich. Versuchen Sie, die Aufgabe so sorgfältig und aufmerksam zu erfüllen wie in der vorigen Stufe.</translation>
    </message>
    <message>
        <source>Теперь Вы можете приступить к настоящей калибровке!</source>
        <translation>Jetzt können Sie mit der richtigen Kalibrierung beginnen!</translation>
    </message>
</context>
<context>
    <name>QWidget</name>
    <message>
        <source>Загрузка информации с сервера...</source>
        <translation>Informationen werden vom Server geladen...</translation>
    </message>
    <message>
        <source>Идет подключение к ЭЭГ</source>
        <translation>Verbindung zum EEG wird hergestellt</translation>
    </message>
    <message>
        <source>СТАРТ ЧЕРЕЗ %i</source>
        <translation>START IN %i</translation>
    </message>
    <message>
        <source>Блокнот</source>
        <translation>Notizblock</translation>
    </message>
    <message>
        <source>ПРИВЕТ!</source>
        <translation>HALLO!</translation>
    </message>
    <message>
        <source>КАК ДЕЛА?</source>
        <translation>WIE GEHT ES?</translation>
    </message>
    <message>
        <source>ОТЛИЧНО</source>
        <translation>SEHR GUT</translation>
    </message>
    <message>
        <source>ПОКА</source>
        <translation>TSCHÜSS</translation>
    </message>
    <message>
        <source>Тревога!!!</source>
        <translation>Alarm!!!</translation>
    </message>
    <message>
        <source>Я</source>
        <translation>Ich</translation>
    </message>
    <message>
        <source>&lt;b&gt;(%1) Я:&lt;/b&gt; Тест. Работает в режиме эмуляции сервиса! {smile1} {smile2} {smile3}</source>
        <translation>&lt;b&gt;(%1) Ich:&lt;/b&gt; Test. Läuft im Dienst-Emulationsmodus! {smile1} {smile2} {smile3}</translation>
    </message>
</context>
</TS>
