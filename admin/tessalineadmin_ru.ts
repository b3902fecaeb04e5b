<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>GraphForm</name>
    <message>
        <source>Канал %i</source>
        <translation>Канал %i</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Порядок фильтра:</source>
        <translation>Порядок фильтра:</translation>
    </message>
    <message>
        <source>Отображать сигнал в диапазоне (Гц):</source>
        <translation>Отображать сигнал в диапазоне (Гц):</translation>
    </message>
    <message>
        <source>Время в графиках</source>
        <translation>Время в графиках</translation>
    </message>
    <message>
        <source>2 секунды</source>
        <translation>2 секунды</translation>
    </message>
    <message>
        <source>5 секунд</source>
        <translation>5 секунд</translation>
    </message>
    <message>
        <source>10 секунд</source>
        <translation>10 секунд</translation>
    </message>
    <message>
        <source>20 секунд</source>
        <translation>20 секунд</translation>
    </message>
    <message>
        <source>Значение по оси Y</source>
        <translation>Значение по оси Y</translation>
    </message>
    <message>
        <source>Микровольты</source>
        <translation>Микровольты</translation>
    </message>
    <message>
        <source>Милливольты</source>
        <translation>Милливольты</translation>
    </message>
    <message>
        <source>Вольты</source>
        <translation>Вольты</translation>
    </message>
    <message>
        <source>Автомаштабирование</source>
        <translation>Автомаштабирование</translation>
    </message>
    <message>
        <source>Max:</source>
        <translation>Max:</translation>
    </message>
    <message>
        <source>Номер канала:</source>
        <translation>Номер канала:</translation>
    </message>
    <message>
        <source>Не выбран</source>
        <translation>Не выбран</translation>
    </message>
    <message>
        <source>Min:</source>
        <translation>Min:</translation>
    </message>
    <message>
        <source>Очистить
графики</source>
        <translation>Очистить
графики</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tessaline</source>
        <translation>Tessaline</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <source>Не удалось запустить файл %1</source>
        <translation>Не удалось запустить файл %1</translation>
    </message>
</context>
<context>
    <name>PlaceholderWindow</name>
    <message>
        <source>Настройки</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Старт</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Калибровка</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <source>Просмотр сигнала</source>
        <translation>Просмотр сигнала</translation>
    </message>
    <message>
        <source>Пример</source>
        <translation>Пример</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Окно запуска</source>
        <translation>Окно запуска</translation>
    </message>
</context>
<context>
    <name>PresentationForm</name>
    <message>
        <source>Пример</source>
        <translation>Пример</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 1</source>
        <translation>Я: СООБЩЕНИЕ 1</translation>
    </message>
    <message>
        <source>сообщение 2</source>
        <translation>сообщение 2</translation>
    </message>
    <message>
        <source>Я: СООБЩЕНИЕ 3</source>
        <translation>Я: СООБЩЕНИЕ 3</translation>
    </message>
    <message>
        <source>сообщение 4</source>
        <translation>сообщение 4</translation>
    </message>
</context>
</TS>
